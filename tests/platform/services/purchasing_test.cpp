// The purchasing stand-in as a game meets it: answers come through the listener in a later frame,
// as scripted; products carry what the platform's store lists; a purchase the game leaves pending
// comes again at the next initialisation, also after a restart, until it is finished; and in the
// window the player buys or cancels in the service's own dialog.
#include "platform/services/purchasing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

const std::string kPack = "coins_1000";

// Writes down every answer; ProcessPurchase answers with the next of `results` (Complete when
// none is left).
class Listener final : public StoreListener {
public:
  // Buy goes through this pointer, so no purchase can be started before this answer has come.
  void OnInitialized(StoreController& c, ExtensionProvider&) override {
    controller = &c;
    heard.push_back("initialized");
  }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    heard.push_back(std::string("init failed ") + ToString(reason));
  }
  // The two overloads write different text, so `heard` also shows which form the service called:
  // the reason alone, or the reason, a colon and the message.
  void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
    heard.push_back(std::string("init failed ") + ToString(reason) + ": " + message);
  }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override {
    // Noted before the result is picked, so a delivery left pending shows up in `heard` just like
    // a completed one.
    heard.push_back("process " + args.purchasedProduct.definition.id + " " +
                    args.purchasedProduct.transactionID);
    if (results.empty()) return PurchaseProcessingResult::Complete;
    // Taken from the front and used up: with a single Pending in `results`, the first delivery
    // stays open and the following one is completed.
    const PurchaseProcessingResult r = results.front();
    results.erase(results.begin());
    return r;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    heard.push_back("failed " + product.definition.id + " " + ToString(reason));
  }

  StoreController* controller = nullptr;
  Strings heard;
  std::vector<PurchaseProcessingResult> results;
};

// The constructor asks for initialisation but the answer is still to come, so a test's first
// Step() brings "initialized" and fills in listener.controller. Tests that need another start call
// Restart() and then ListAndInitialize() again.
class PurchasingTest : public testing::TestWorld {
protected:
  PurchasingTest() { ListAndInitialize(); }

  // Sets up three kinds of product: one listed and available, one listed as unavailable, and one
  // that is configured but not listed at all. The listings and the delay are in place before
  // Initialize is called.
  void ListAndInitialize(int frames = 1) {
    Service().List({kPack, "1000 Coins", "$0.99", "store.coins_1000"});
    Service().List({"gems", "Gems", "$1.99", "", false});
    // Only the delay is written here, so a failure scripted in `initialization` before this call
    // stays in force.
    Service().initialization.frames = frames;
    ConfigurationBuilder configuration;
    configuration.AddProduct(kPack, ProductType::Consumable)
        .AddProduct("gems", ProductType::Consumable)
        .AddProduct("unlisted", ProductType::Consumable);
    Service().Initialize(listener, configuration);
  }
  static PurchasingService& Service() { return PurchasingService::Current(); }
  // The id must be one that was configured: WithID gives null for others, and the result is
  // dereferenced unchecked.
  void Buy(const std::string& id) {
    listener.controller->InitiatePurchase(*listener.controller->products().WithID(id));
  }

  Listener listener;
};

TEST_F(PurchasingTest, AnswersComeInTheScriptedLaterFrameNeverInsideTheCall) {
  // The constructor has already asked for an answer after one frame; the restart drops that
  // request so that only the three-frame one counts.
  Restart();
  ListAndInitialize(3);
  Step(2);
  EXPECT_TRUE(listener.heard.empty());
  Step();
  EXPECT_EQ(listener.heard, Strings{"initialized"});

  Service().purchase.frames = 2;
  Buy(kPack);
  Step();
  // Still just "initialized": with a delay of 2 the purchase is answered in the second frame, not
  // the first.
  EXPECT_EQ(listener.heard.size(), 1u);
  Step();
  EXPECT_EQ(listener.heard.back(), "process coins_1000 T1");
  // `results` is empty, so the listener answered Complete and nothing is left to deliver again.
  EXPECT_TRUE(Service().UnfinishedPurchases().empty());
}

TEST_F(PurchasingTest, ProductsCarryWhatTheStoreLists) {
  Step();
  const ProductCollection& products = listener.controller->products();
  const Product* pack = products.WithID(kPack);
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(pack->availableToPurchase);
  EXPECT_EQ(pack->definition.storeSpecificId, "store.coins_1000");
  EXPECT_EQ(pack->metadata.localizedTitle, "1000 Coins");
  EXPECT_EQ(pack->metadata.localizedPriceString, "$0.99");
  EXPECT_FALSE(products.WithID("gems")->availableToPurchase);  // listed as unavailable
  EXPECT_FALSE(products.WithID("unlisted")->availableToPurchase);
  // Without a listing, the product's own id serves as its store id.
  EXPECT_EQ(products.WithID("unlisted")->definition.storeSpecificId, "unlisted");
  EXPECT_EQ(products.WithID("never_configured"), nullptr);
}

TEST_F(PurchasingTest, EachScriptedAnswerReachesTheListener) {
  Step();
  using D = PurchasingService::Decision;
  struct Case {
    PurchasingService::PurchaseAnswer answer;
    std::string product;
    std::string heard;
  };
  // The cases run in order on one service. The last two are scripted as approved yet must fail,
  // because availability is checked regardless of the script. Only the first case reaches
  // ProcessPurchase, hence T1.
  const Case cases[] = {
      {{D::Approve}, kPack, "process coins_1000 T1"},
      {{D::Cancel}, kPack, "failed coins_1000 UserCancelled"},
      {{D::Fail, PurchaseFailureReason::NetworkError}, kPack, "failed coins_1000 NetworkError"},
      {{D::Approve}, "gems", "failed gems ProductUnavailable"},
      {{D::Approve}, "unlisted", "failed unlisted ProductUnavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    Service().purchase = c.answer;
    Buy(c.product);
    Step();
    EXPECT_EQ(listener.heard.back(), c.heard);
  }
}

TEST_F(PurchasingTest, ASecondPurchaseWhileOneIsInProgressIsRefused) {
  Step();
  // The first purchase is due after 3 frames. The refusal of the second does not wait that long:
  // it is heard after one frame, and the first is still answered two frames later.
  Service().purchase.frames = 3;
  Buy(kPack);
  Buy(kPack);
  Step();
  EXPECT_EQ(listener.heard.back(), "failed coins_1000 ExistingPurchasePending");
  Step(2);
  EXPECT_EQ(listener.heard.back(), "process coins_1000 T1");
}

TEST_F(PurchasingTest, AFailedInitialisationNamesItsReasonWithOrWithoutAMessage) {
  Restart();
  // Must be set before ListAndInitialize, which starts the request and overwrites only the frame
  // count.
  Service().initialization = {false, InitializationFailureReason::ServiceUnavailable, "", 1};
  ListAndInitialize();
  Step();
  // Tried again in the same run, without a restart, so `heard` gathers both failures in order.
  Service().initialization = {false, InitializationFailureReason::AppNotKnown, "unsigned build", 1};
  ListAndInitialize();
  Step();
  EXPECT_EQ(listener.heard,
            (Strings{"init failed ServiceUnavailable", "init failed AppNotKnown: unsigned build"}));
  EXPECT_FALSE(Service().initialized());
}

TEST(PurchasingReasons, NamesReadBackAndUnknownNamesAreRefused) {
  for (auto r :
       {InitializationFailureReason::ServiceUnavailable,
        InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown})
    EXPECT_EQ(InitializationFailureReasonNamed(ToString(r)), r);
  for (auto r :
       {PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
        PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::ExistingPurchasePending,
        PurchaseFailureReason::NetworkError, PurchaseFailureReason::Unknown})
    EXPECT_EQ(PurchaseFailureReasonNamed(ToString(r)), r);
  // Names are matched with their exact case.
  EXPECT_EQ(PurchaseFailureReasonNamed("usercancelled"), std::nullopt);
  EXPECT_EQ(InitializationFailureReasonNamed(""), std::nullopt);
}

TEST_F(PurchasingTest, APendingPurchaseComesAgainAtTheNextStartUntilItIsFinished) {
  Step();
  // Good for one delivery only; the listener is replaced before the next run, so the repeated
  // delivery meets an empty list and is completed.
  listener.results = {PurchaseProcessingResult::Pending};
  Buy(kPack);
  Step();
  EXPECT_EQ(listener.heard.back(), "process coins_1000 T1");
  // The list holds product ids, not transaction ids.
  EXPECT_EQ(Service().UnfinishedPurchases(), Strings{kPack});

  // The next run of the game: delivered again, with the same transaction, right after the
  // initialisation; finished this time.
  Restart();
  // Clears the answers of the last run, and also the controller pointer, which the new
  // initialisation sets again.
  listener = {};
  ListAndInitialize();
  Step();
  EXPECT_EQ(listener.heard, (Strings{"initialized", "process coins_1000 T1"}));
  EXPECT_TRUE(Service().UnfinishedPurchases().empty());

  // Finished means finished: a later run hears nothing more, and new purchases get new ids.
  Restart();
  listener = {};
  ListAndInitialize();
  Step();
  EXPECT_EQ(listener.heard, Strings{"initialized"});
  Buy(kPack);
  Step();
  // T1 is not reused although its purchase is finished: the count carries on across restarts.
  EXPECT_EQ(listener.heard.back(), "process coins_1000 T2");
}

TEST_F(PurchasingTest, APurchaseItCannotWriteDownIsNotCharged) {
  Step();
  // A directory where the new file would go: the write fails as on a full disk.
  const std::filesystem::path blocker = dataFolder() / "unfinished_purchases.txt.new";
  std::filesystem::create_directories(blocker);
  Buy(kPack);
  Step();
  EXPECT_EQ(listener.heard.back(), "failed coins_1000 Unknown");
  EXPECT_TRUE(Service().UnfinishedPurchases().empty());

  // Once the file can be written the next purchase goes through, under an id of its own, and the
  // next run goes on counting from there.
  std::filesystem::remove(blocker);
  // The failed attempt has used up T1, so this one is T2, and the purchase after the restart is
  // T3.
  Buy(kPack);
  Step();
  EXPECT_EQ(listener.heard.back(), "process coins_1000 T2");
  Restart();
  listener = {};
  ListAndInitialize();
  Step();
  Buy(kPack);
  Step();
  EXPECT_EQ(listener.heard.back(), "process coins_1000 T3");
}

TEST_F(PurchasingTest, InTheWindowThePlayerBuysOrCancelsInTheServicesDialog) {
  Service().confirmWithPlayer = true;
  Step();
  auto text = [](GameObject& dialog, const char* path) {
    return dialog.transform().Find(path)->gameObject().GetComponent<Text>()->text;
  };
  // Presses and releases in separate frames, so the event system sees both. The layout is brought
  // up to date first, since the centre is worked out from the button's current screen rectangle.
  auto click = [this](GameObject& dialog, const char* path) {
    Canvas::ForceUpdateCanvases();
    const Rect r =
        dialog.transform().Find(path)->gameObject().GetComponent<RectTransform>()->ScreenRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    Scripted().Press(centre);
    Step();
    Scripted().Release(centre);
    Step();
  };

  Buy(kPack);
  // The dialog is there as soon as Buy returns, with no frame in between; only the answer comes
  // later.
  GameObject* dialog = Service().dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(*dialog, "Card/Product"), "1000 Coins");
  EXPECT_EQ(text(*dialog, "Card/Price"), "$0.99");
  Step(5);
  // The one entry is "initialized".
  EXPECT_TRUE(listener.heard.size() == 1) << "nothing is decided until the player answers";

  click(*dialog, "Card/Cancel Button");
  // One more frame after the click, for the answer to reach the listener.
  Step();
  EXPECT_EQ(listener.heard.back(), "failed coins_1000 UserCancelled");
  EXPECT_EQ(Service().dialog(), nullptr);

  Buy(kPack);
  ASSERT_NE(Service().dialog(), nullptr);
  click(*Service().dialog(), "Card/Buy Button");
  Step();
  // The cancelled purchase took no transaction id, so the first one bought is still T1.
  EXPECT_EQ(listener.heard.back(), "process coins_1000 T1");
  EXPECT_EQ(Service().dialog(), nullptr);
}

}  // namespace
}  // namespace engine
