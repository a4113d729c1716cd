// The intrusive circular singly linked list that holds every in-memory collection.
//
// A list is reached through its last node: the head is tail->next, and a node alone in its
// list points to itself. The list owns its nodes: every removal, Clear and the destructor
// delete them through their virtual destructors.
#pragma once

#include <cstdint>

class RingNode {
 public:
  virtual ~RingNode() = default;

  RingNode* next = nullptr;  // the following node; the tail's next is the head
};

class RingList {
 public:
  RingList() = default;
  RingList(const RingList&) = delete;
  RingList& operator=(const RingList&) = delete;
  virtual ~RingList();

  // Links node (non-null, in no list) after the tail; it becomes the new tail. Inline: a block
  // load appends tens of thousands of nodes.
  void Append(RingNode* node) {
    count += 1;
    if (tail == nullptr) {
      node->next = node;
    } else {
      node->next = tail->next;
      tail->next = node;
    }
    tail = node;
  }
  // Number of nodes, counted by walking the ring; always equal to count.
  int32_t Count() const;
  void RemoveHead();
  // Linear: walks to the tail's predecessor.
  void RemoveTail();
  void Clear();
  // Makes node the head, keeping the order of all others; a node not in the list is ignored.
  void MoveToFront(RingNode* node);
  // The node at 0-based position index from the head, or null past the end.
  RingNode* Nth(uint32_t index) const;

  RingNode* tail = nullptr;  // last node, or null when the list is empty
  int32_t count = 0;         // number of nodes
};
