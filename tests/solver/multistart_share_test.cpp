// What a process knows of the algorithm objects bound to its multi-starts:
// whether each can be copied for a worker, without an MPI job (the bindings
// are made and asked for copies directly, as the communicator does).
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "qhMultiStart.h"
#include "vyVector.h"

namespace {

typedef vyVector<int, int> Tagged;
typedef qhMultiStart<Tagged>::AbstractAlgorithm Copy;

// An algorithm whose clone() refuses while `refuse` is set, and counts the
// attempts.
struct Refusing
{
  bool refuse = false;
  int attempts = 0;
  bool operator()(Tagged&) { return true; }
  std::unique_ptr<Refusing> clone() const
  {
    ++const_cast<Refusing*>(this)->attempts;
    if (refuse)
      throw std::logic_error("[Refusing]: no copy");
    return std::unique_ptr<Refusing>(new Refusing());
  }
};

typedef qhMultiStart<Tagged>::Algorithm<Refusing> Binding;

TEST(MultiStartShares, ACopyRefusedAfterOthersLeavesTheObjectShared)
{
  Refusing algorithm;
  Binding first(algorithm);
  std::unique_ptr<Copy> one(first.cloneForWorker());
  EXPECT_NE(one, nullptr);
  // The object's clone() now refuses (a second binding of it, say, made
  // after the object changed): that worker shares the object.
  algorithm.refuse = true;
  Binding second(algorithm);
  std::unique_ptr<Copy> two;
  EXPECT_NO_THROW(two.reset(second.cloneForWorker()));
  EXPECT_EQ(two, nullptr);
  // From then on it may be running on a worker: it is never copied again,
  // through either binding.
  algorithm.refuse = false;
  std::unique_ptr<Copy> three(first.cloneForWorker());
  EXPECT_EQ(three, nullptr);
  EXPECT_EQ(algorithm.attempts, 2);
}

TEST(MultiStartShares, AnObjectBuiltWhereAnotherWasStartsAfresh)
{
  typename std::aligned_storage<sizeof(Refusing), alignof(Refusing)>::type place;
  Refusing* old = new (&place) Refusing();
  old->refuse = true;
  {
    Binding binding(*old);
    EXPECT_EQ(binding.cloneForWorker(), nullptr);
  }
  old->~Refusing();
  Refusing* later = new (&place) Refusing();
  ASSERT_EQ(static_cast<void*>(later), static_cast<void*>(old));
  {
    Binding binding(*later);
    std::unique_ptr<Copy> copy(binding.cloneForWorker());
    EXPECT_NE(copy, nullptr) << "the new object inherited the old one's decision";
  }
  later->~Refusing();
}

TEST(MultiStartShares, TheTableHoldsOnlyTheObjectsBoundNow)
{
  for (int i = 0; i < 100; ++i)
  {
    std::unique_ptr<Refusing> algorithm(new Refusing());
    Binding binding(*algorithm);
  }
  Refusing kept;
  Binding binding(kept);
  Binding again(kept);
  EXPECT_EQ(qhShareRecords(), 1u);
}

} // namespace
