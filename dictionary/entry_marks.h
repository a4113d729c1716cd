// Places along the list of a loading block's entries, from which the entry array is filled by
// many walks at once. One walk from the head waits for every node in turn, and the nodes of a
// large block lie far beyond the processor's nearest caches; walks that take one step each in
// turn wait for many nodes at once.
#pragma once

#include <cstdint>

#include "foundation/ring_list.h"

class EntryMarks {
 public:
  static constexpr int kMostMarks = 64;

  // Notes the node appended as number index (from 0) of the list: every stride-th one is
  // marked, and when the marks are full every other one goes and the stride doubles.
  void Note(RingNode* node, int32_t index) {
    if ((index & (stride - 1)) != 0) return;
    if (count == kMostMarks) {
      Thin();
      if ((index & (stride - 1)) != 0) return;
    }
    marks[count++] = node;
  }

  // The first total nodes from the marks on, in list order, into nodes[0, total). Every node
  // up to number total - 1 must have been noted.
  template <class Node>
  void Fill(Node** nodes, int32_t total) const {
    RingNode* at[kMostMarks];
    for (int k = 0; k < count; ++k) at[k] = marks[k];
    for (int32_t step = 0; step < stride; ++step) {
      for (int k = 0; k < count; ++k) {
        const int32_t index = k * stride + step;
        if (index >= total) break;
        nodes[index] = static_cast<Node*>(at[k]);
        at[k] = at[k]->next;
      }
    }
  }

 private:
  // Every other mark goes, and the stride doubles.
  void Thin();

  RingNode* marks[kMostMarks];  // marks[k] is node number k * stride
  int count = 0;
  int32_t stride = 1;  // a power of two
};
