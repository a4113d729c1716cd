#include "foundation/ring_list.h"

RingList::~RingList() { Clear(); }

int32_t RingList::Count() const {
  if (tail == nullptr) return 0;
  int32_t n = 1;
  for (RingNode* node = tail->next; node != tail; node = node->next) n += 1;
  return n;
}

void RingList::RemoveHead() {
  if (tail == nullptr) return;
  count -= 1;
  RingNode* head = tail->next;
  if (head == tail) {
    tail = nullptr;
  } else {
    tail->next = head->next;
  }
  delete head;
}

void RingList::RemoveTail() {
  if (tail == nullptr) return;
  count -= 1;
  RingNode* old = tail;
  if (old->next == old) {
    tail = nullptr;
  } else {
    RingNode* predecessor = old->next;
    while (predecessor->next != old) predecessor = predecessor->next;
    predecessor->next = old->next;
    tail = predecessor;
  }
  delete old;
}

void RingList::Clear() {
  count = 0;
  if (tail == nullptr) return;
  RingNode* node = tail->next;
  for (;;) {
    RingNode* following = node->next;
    bool last = node == tail;
    delete node;
    if (last) break;
    node = following;
  }
  tail = nullptr;
}

// A node that is not in the list (null included) changes nothing: the predecessor walk stops
// after one pass instead of running forever.
void RingList::MoveToFront(RingNode* node) {
  if (tail == nullptr || node == nullptr || tail->next == node) return;
  RingNode* head = tail->next;
  RingNode* predecessor = head;
  while (predecessor->next != node) {
    if (predecessor == tail) return;
    predecessor = predecessor->next;
  }
  predecessor->next = node->next;
  if (node == tail) tail = predecessor;
  node->next = head;
  tail->next = node;
}

RingNode* RingList::Nth(uint32_t index) const {
  if (tail == nullptr) return nullptr;
  RingNode* node = tail;
  for (uint32_t step = 0; step < index; ++step) {
    node = node->next;
    if (node == tail) return nullptr;
  }
  return node->next;
}
