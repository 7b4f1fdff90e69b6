// The shop's records: items sold for coins (or marked for real money) and the coin packs bought
// through the platform's store. Plain data, filled by the scene from the shop catalogue.
#pragma once

#include <string>

// Fixed values: the records are data the designers edit.
enum class CurrencyType : int { REAL = 0, VIRTUAL = 1 };

struct NonConsumableProduct {
  std::string id;  // lower-case card name; also the item's ownership key
  CurrencyType currencyType = CurrencyType::VIRTUAL;
  int price = 0;
  std::string virtualCurrencyID;  // empty means "VIRTUAL_CURRENCY"
};

struct ConsumableProduct {
  std::string id;                 // product id in the platform's store
  int balance = 0;                // coins credited per purchase
  std::string virtualCurrencyID;  // empty means "VIRTUAL_CURRENCY"
};
