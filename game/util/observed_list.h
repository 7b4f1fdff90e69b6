// A growable list that announces its changes: Changed(index) when an element is replaced,
// Updated after any change of membership or order. Reads announce nothing. An operation that
// fails (an index out of range) throws std::out_of_range before anything is announced.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/core/event.h"

template <class T>
class ObservedList {
public:
  engine::Event<int> Changed;
  engine::Event<> Updated;

  // What list[i] gives on a list that may be written: reading it announces nothing, assigning
  // to it announces Changed(i).
  class Element {
  public:
    operator const T&() const { return list_.items_.at(Checked(index_)); }
    Element& operator=(const T& value) {
      list_.Set(index_, value);
      return *this;
    }
    Element& operator=(const Element& other) { return *this = static_cast<const T&>(other); }

  private:
    friend class ObservedList;
    Element(ObservedList& list, int index) : list_(list), index_(index) {}
    ObservedList& list_;
    int index_;
  };

  ObservedList() = default;
  ObservedList(std::initializer_list<T> items) : items_(items) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const T& operator[](int index) const { return items_.at(Checked(index)); }
  Element operator[](int index) { return Element(*this, index); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  const std::vector<T>& items() const { return items_; }

  void Set(int index, const T& value) {
    items_.at(Checked(index)) = value;
    Changed.Raise(index);
  }
  void Add(const T& item) {
    items_.push_back(item);
    Updated.Raise();
  }
  // Announces Updated also when the item was not in the list.
  void Remove(const T& item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) items_.erase(it);
    Updated.Raise();
  }
  template <class Range>
  void AddRange(const Range& collection) {
    items_.insert(items_.end(), std::begin(collection), std::end(collection));
    Updated.Raise();
  }
  void RemoveRange(int index, int count) {
    if (index < 0 || count < 0 || index + count > Count())
      throw std::out_of_range("ObservedList::RemoveRange: range outside the list");
    items_.erase(items_.begin() + index, items_.begin() + index + count);
    Updated.Raise();
  }
  void Clear() {
    items_.clear();
    Updated.Raise();
  }
  void Insert(int index, const T& item) {
    items_.insert(items_.begin() + CheckedInsert(index), item);
    Updated.Raise();
  }
  template <class Range>
  void InsertRange(int index, const Range& collection) {
    items_.insert(items_.begin() + CheckedInsert(index), std::begin(collection),
                  std::end(collection));
    Updated.Raise();
  }
  void RemoveAll(const std::function<bool(const T&)>& match) {
    std::erase_if(items_, match);
    Updated.Raise();
  }

private:
  static std::size_t Checked(int index) {
    if (index < 0) throw std::out_of_range("ObservedList: negative index");
    return static_cast<std::size_t>(index);
  }
  std::size_t CheckedInsert(int index) const {
    if (index < 0 || index > Count())
      throw std::out_of_range("ObservedList: index outside the list");
    return static_cast<std::size_t>(index);
  }

  std::vector<T> items_;
};
