#include "foundation/ring_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A node that records its destruction, so the tests see what the list deleted.
class TracedNode : public RingNode {
 public:
  TracedNode(char name, std::string* destroyed) : name(name), destroyed(destroyed) {}
  ~TracedNode() override { destroyed->push_back(name); }
  char name;
  std::string* destroyed;
};

class RingListTest : public ::testing::Test {
 protected:
  TracedNode* Add(char name) {
    auto* node = new TracedNode(name, &destroyed);
    list.Append(node);
    return node;
  }
  // The names from the head to the tail, checking the ring closes and count agrees.
  std::string Order() const {
    std::string names;
    if (list.tail != nullptr) {
      RingNode* node = list.tail->next;
      for (;;) {
        names += static_cast<TracedNode*>(node)->name;
        if (node == list.tail) break;
        node = node->next;
      }
    }
    EXPECT_EQ(list.count, static_cast<int32_t>(names.size()));
    EXPECT_EQ(list.Count(), list.count);
    return names;
  }

  std::string destroyed;
  RingList list;
};

TEST_F(RingListTest, EmptyListOperationsDoNothing) {
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Nth(0), nullptr);
  EXPECT_EQ(list.Nth(0xFFFFFFFFu), nullptr);
  list.RemoveHead();
  list.RemoveTail();
  list.Clear();
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_EQ(Order(), "");
}

TEST_F(RingListTest, SingleNodePointsToItselfAndEitherRemovalEmpties) {
  TracedNode* a = Add('a');
  EXPECT_EQ(a->next, a);
  EXPECT_EQ(list.Nth(0), a);
  EXPECT_EQ(list.Nth(1), nullptr);
  list.RemoveTail();
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_EQ(destroyed, "a");
  Add('b');
  list.RemoveHead();
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_EQ(destroyed, "ab");
}

TEST_F(RingListTest, AppendKeepsOrderAndNthCountsFromHead) {
  Add('a');
  Add('b');
  TracedNode* c = Add('c');
  EXPECT_EQ(Order(), "abc");
  EXPECT_EQ(list.Nth(list.Count() - 1), c);
  EXPECT_EQ(list.Nth(list.Count()), nullptr);
  EXPECT_EQ(list.Nth(static_cast<uint32_t>(-1)), nullptr);  // a negative index passed on
}

TEST_F(RingListTest, RemovalsDestroyTheRemovedNodeOnly) {
  Add('a');
  Add('b');
  Add('c');
  list.RemoveTail();
  EXPECT_EQ(Order(), "ab");
  list.RemoveHead();
  EXPECT_EQ(Order(), "b");
  EXPECT_EQ(destroyed, "ca");
}

TEST_F(RingListTest, MoveToFront) {
  TracedNode* a = Add('a');
  TracedNode* b = Add('b');
  TracedNode* c = Add('c');
  list.MoveToFront(a);  // already the head
  EXPECT_EQ(Order(), "abc");
  list.MoveToFront(c);  // the tail: a rotation, its predecessor becomes the tail
  EXPECT_EQ(Order(), "cab");
  EXPECT_EQ(list.tail, b);
  list.MoveToFront(a);  // from the middle
  EXPECT_EQ(Order(), "acb");
  EXPECT_TRUE(destroyed.empty());
}

TEST_F(RingListTest, MoveToFrontOfANodeNotInTheListChangesNothing) {
  Add('a');
  Add('b');
  TracedNode stranger('z', &destroyed);
  list.MoveToFront(&stranger);
  list.MoveToFront(nullptr);
  EXPECT_EQ(Order(), "ab");
  stranger.next = nullptr;
}

TEST_F(RingListTest, ClearDestroysAllThenAppendStartsAfresh) {
  Add('a');
  Add('b');
  Add('c');
  list.Clear();
  EXPECT_EQ(destroyed, "abc");
  EXPECT_EQ(list.tail, nullptr);
  TracedNode* d = Add('d');
  EXPECT_EQ(d->next, d);
  EXPECT_EQ(Order(), "d");
}

TEST_F(RingListTest, DestructorDestroysEveryNode) {
  std::string gone;
  {
    RingList local;
    local.Append(new TracedNode('x', &gone));
    local.Append(new TracedNode('y', &gone));
  }
  EXPECT_EQ(gone, "xy");
}

}  // namespace
