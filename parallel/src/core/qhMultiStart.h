#ifndef VY_PARALLEL_QH_MULTI_START_H
#define VY_PARALLEL_QH_MULTI_START_H

#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "mess.h"
#include "rmc/mpi/node.h"
#include "qhTaskSlots.h"
#include "qh_debug.h"
#include "qh_pack.h"
#include "service.h"
#include "vyPop.h"

// Whether an algorithm can make an independent copy of itself for another
// thread (lqHC::clone(), say): std::unique_ptr<U> clone() const.
template <class T, class = void>
struct qhHasClone : std::false_type
{
};
template <class T>
struct qhHasClone<T, std::void_t<decltype(std::declval<const T&>().clone())>> : std::true_type
{
};

// What a process knows of one algorithm object, shared by every binding of it
// (in one multi-start or several): whether a copy attempt has failed (the
// communicator's, on a worker's first task of any binding, before that task
// runs it), so that the workers share the object from then on, and the lock
// that serialises its runs then.
struct qhAlgorithmShare
{
  std::atomic<bool> shared{false};
  std::mutex runs;
};

// The process's shares, by object address and type. A share lives as long as
// one of its bindings, so an object built later at the same address starts
// afresh; the record of a share that is gone is dropped at the next look-up,
// so the table does not grow with every object ever bound.
struct qhAlgorithmShares
{
  std::mutex guard;
  std::map<std::pair<const void*, std::type_index>, std::weak_ptr<qhAlgorithmShare>> records;

  // Never destroyed: a binding may outlive the other statics of the process.
  static qhAlgorithmShares& ofProcess()
  {
    static qhAlgorithmShares* shares = new qhAlgorithmShares;
    return *shares;
  }
};

// The share of the object at `object` of type `type`.
inline std::shared_ptr<qhAlgorithmShare> qhShareOf(const void* object, const std::type_info& type)
{
  qhAlgorithmShares& shares = qhAlgorithmShares::ofProcess();
  std::lock_guard<std::mutex> lock(shares.guard);
  for (auto it = shares.records.begin(); it != shares.records.end();)
    it = it->second.expired() ? shares.records.erase(it) : std::next(it);
  std::weak_ptr<qhAlgorithmShare>& known = shares.records[std::make_pair(object, std::type_index(type))];
  std::shared_ptr<qhAlgorithmShare> share = known.lock();
  if (!share)
  {
    share = std::make_shared<qhAlgorithmShare>();
    known = share;
  }
  return share;
}

// How many records the table holds, those of shares gone since the last
// look-up included.
inline std::size_t qhShareRecords()
{
  qhAlgorithmShares& shares = qhAlgorithmShares::ofProcess();
  std::lock_guard<std::mutex> lock(shares.guard);
  return shares.records.size();
}

// Runs algorithms from every individual of a population on the workers of the
// group: one task per (algorithm, individual); the worker runs the algorithm
// on its copy of the individual and the result is written back through the
// aggregation, by default replacing the individual that was sent.
//
// An algorithm such as a hill climber keeps per-search state, so no algorithm
// object ever runs two tasks at once: every worker of the process gets an
// independent copy of each algorithm made by its clone(), on the worker's
// first task. An algorithm without clone(), or whose clone() throws
// std::logic_error (on any worker's first task, not only the first), is
// shared by the process's workers from then on and its runs are serialised
// however often it is bound; it is never copied again, so no copy attempt
// reads it while a worker runs it.
//
// Wrapped as a runner with qhWrapper. The program builds it after qh::init
// (its task slots, one per worker of the process, are made then) and calls
// setOwner with the wrapping runner's Thread part before qh::run.
template <class Individual>
class qhMultiStart : public Service
{
public:
  class AbstractDataType
  {
  public:
    virtual ~AbstractDataType() {}
  };

  template <class Type>
  class DataType : public AbstractDataType
  {
  public:
    explicit DataType(Type& data) : data(&data) {}
    Type* data;
  };

  class AbstractAlgorithm
  {
  public:
    virtual ~AbstractAlgorithm() {}
    virtual void operator()(AbstractDataType&) {}
    // An independent algorithm object for one worker thread, owned by the
    // caller; null when the algorithm cannot be copied.
    virtual AbstractAlgorithm* cloneForWorker() const { return nullptr; }
  };

  // Runs the algorithm on the bound individual, which it improves in place
  // (a local search's boolean result is not used).
  template <class AlgorithmType>
  class Algorithm : public AbstractAlgorithm
  {
  public:
    explicit Algorithm(AlgorithmType& algorithm)
      : algorithm(&algorithm), share(qhShareOf(&algorithm, typeid(AlgorithmType)))
    {
    }

    void operator()(AbstractDataType& d) override
    {
      DataType<Individual>& data = dynamic_cast<DataType<Individual>&>(d);
      std::lock_guard<std::mutex> guard(share->runs); // only ever contended when shared
      (*algorithm)(*data.data);
    }

    // Communicator thread only. Once the object is known to be shared it may
    // be running on a worker, so it is not read again. Until then no worker
    // runs it (each runs its copy), so a copy may be attempted at any time.
    AbstractAlgorithm* cloneForWorker() const override
    {
      if (share->shared)
        return nullptr;
      AbstractAlgorithm* copy = guardedCopyOf(*algorithm, qhHasClone<AlgorithmType>());
      if (!copy)
        share->shared = true;
      return copy;
    }

  private:
    // A clone() that refuses with std::logic_error (a hill climber over an
    // explorer of the caller's, say) leaves the algorithm shared.
    template <class T>
    static AbstractAlgorithm* guardedCopyOf(const T& algo, std::true_type has)
    {
      try
      {
        return copyOf(algo, has);
      }
      catch (const std::logic_error&)
      {
        return nullptr;
      }
    }
    template <class T>
    static AbstractAlgorithm* guardedCopyOf(const T&, std::false_type)
    {
      return nullptr;
    }

    template <class T>
    static AbstractAlgorithm* copyOf(const T& algo, std::true_type)
    {
      typedef typename std::remove_reference<decltype(*algo.clone())>::type Copy;
      return new OwnedAlgorithm<Copy>(algo.clone());
    }
    template <class T>
    static AbstractAlgorithm* copyOf(const T&, std::false_type)
    {
      return nullptr;
    }

    AlgorithmType* algorithm;
    std::shared_ptr<qhAlgorithmShare> share;
  };

  // A worker's own copy of an algorithm.
  template <class AlgorithmType>
  class OwnedAlgorithm : public AbstractAlgorithm
  {
  public:
    explicit OwnedAlgorithm(std::unique_ptr<AlgorithmType> algorithm) : algorithm(std::move(algorithm)) {}

    void operator()(AbstractDataType& d) override
    {
      DataType<Individual>& data = dynamic_cast<DataType<Individual>&>(d);
      (*algorithm)(*data.data);
    }

  private:
    std::unique_ptr<AlgorithmType> algorithm;
  };

  class AbstractAggregationAlgorithm
  {
  public:
    virtual ~AbstractAggregationAlgorithm() {}
    virtual void operator()(AbstractDataType& /*destination*/, AbstractDataType& /*source*/) {}
  };

  // The improved individual (genes, fitness value and validity) replaces the one sent.
  class NoAggregationFunction : public AbstractAggregationAlgorithm
  {
  public:
    void operator()(AbstractDataType& destination, AbstractDataType& source) override
    {
      DataType<Individual>& to = dynamic_cast<DataType<Individual>&>(destination);
      DataType<Individual>& from = dynamic_cast<DataType<Individual>&>(source);
      *to.data = *from.data;
    }
  };

  template <class AlgorithmType>
  explicit qhMultiStart(AlgorithmType& algorithm)
    : Service(), singleAlgorithm(new Algorithm<AlgorithmType>(algorithm)), aggregation(new NoAggregationFunction())
  {
    algorithms.push_back(singleAlgorithm);
  }

  ~qhMultiStart() override
  {
    clearData();
    for (AbstractAlgorithm* a : algorithms)
      delete a;
    delete aggregation;
  }

  qhMultiStart(const qhMultiStart&) = delete;
  qhMultiStart& operator=(const qhMultiStart&) = delete;

  // A further algorithm; its tasks follow those of the algorithms before it.
  // Every process must add the same algorithms in the same order.
  template <class AlgorithmType>
  void addAlgorithm(AlgorithmType& algorithm)
  {
    algorithms.push_back(new Algorithm<AlgorithmType>(algorithm));
  }

  // Runner thread: returns once every result has been aggregated. Each call
  // starts from the individuals of its own population only.
  void operator()(vyPop<Individual>& pop)
  {
    clearData();
    if (pop.empty() || algorithms.empty())
      return;
    if (owner == nullptr)
      fatalError("qhMultiStart: no owner set; call setOwner with the wrapping runner before qh::run");
    for (Individual& individual : pop)
      data.push_back(new DataType<Individual>(individual));
    resultsReceived = 0;
    individualCursor = 0;
    returnedIndex = 0;
    algorithmCursor = 0;
    requestResourceRequest(totalTasks());
    stop();
  }

  // Requesting process, once per allocation: algorithm 0 on individuals 0 to
  // n-1, then algorithm 1 on them, and so on.
  void packData() override
  {
    if (algorithmCursor >= algorithms.size() || individualCursor >= data.size())
      fatalError("qhMultiStart: a worker was granted for service " + std::to_string(key) +
                 " with no task left to send");
    pack(algorithmCursor);
    pack(individualCursor);
    const unsigned index = individualCursor++;
    pack(*dataAt(index));
    if (individualCursor == data.size())
    {
      ++algorithmCursor;
      individualCursor = 0;
    }
  }

  // Worker's process.
  void unpackData(WORKER_ID worker) override
  {
    Slot& slot = slots[worker];
    unpack(slot.algorithm);
    unpack(slot.index);
    unpack(slot.individual);
    if (slot.algorithm >= algorithms.size())
      fatalError("qhMultiStart: a task names algorithm " + std::to_string(slot.algorithm) + " of " +
                 std::to_string(algorithms.size()) + "; every process must build the same multi-start");
    // The worker's own copies are made here, on the communicator thread,
    // while the worker sleeps; the originals are not run where copies exist.
    if (slot.own.size() < algorithms.size())
    {
      slot.own.resize(algorithms.size());
      slot.copied.resize(algorithms.size(), false);
    }
    if (!slot.copied[slot.algorithm])
    {
      slot.copied[slot.algorithm] = true;
      slot.own[slot.algorithm].reset(algorithms[slot.algorithm]->cloneForWorker());
    }
  }

  // Worker thread.
  void execute(WORKER_ID worker) override
  {
    Slot& slot = slots[worker];
    AbstractAlgorithm* algo = slot.own[slot.algorithm] ? slot.own[slot.algorithm].get() : algorithms[slot.algorithm];
    DataType<Individual> binding(slot.individual);
    (*algo)(binding);
  }

  // Worker's process.
  void packResult(WORKER_ID worker) override
  {
    Slot& slot = slots[worker];
    pack(slot.index);
    pack(slot.individual);
  }

  // Requesting process. An index the requester did not send is reported and
  // dropped: it never indexes the data bindings.
  void unpackResult() override
  {
    unpack(returnedIndex);
    unpack(returned);
    if (returnedIndex >= data.size() || resultsReceived >= totalTasks())
    {
      const std::string what = "qhMultiStart: dropped a result for individual " + std::to_string(returnedIndex) +
                               ", which was not sent (service " + std::to_string(key) + ")";
      std::cerr << what << std::endl;
      printDebugMessage(what);
      return;
    }
    DataType<Individual> binding(returned);
    (*aggregation)(*data[returnedIndex], binding);
    if (++resultsReceived == totalTasks())
    {
      owner->setActive();
      resume();
    }
  }

  void notifySendingData() override {}

  // Every request is out: the communicator may now block waiting for results.
  void notifySendingAllResourceRequests() override { owner->setPassive(); }

  unsigned numberOfAlgorithms() const { return static_cast<unsigned>(algorithms.size()); }

private:
  struct Slot
  {
    unsigned algorithm = 0;
    unsigned index = 0;
    Individual individual;
    std::vector<std::unique_ptr<AbstractAlgorithm>> own; // this worker's copies, by algorithm index
    std::vector<bool> copied;                            // copy attempted, by algorithm index
  };

  unsigned totalTasks() const { return static_cast<unsigned>(data.size() * algorithms.size()); }

  Individual* dataAt(unsigned index)
  {
    return dynamic_cast<DataType<Individual>&>(*data[index]).data;
  }

  void clearData()
  {
    for (AbstractDataType* d : data)
      delete d;
    data.clear();
  }

  AbstractAlgorithm* singleAlgorithm;
  std::vector<AbstractAlgorithm*> algorithms;
  AbstractAggregationAlgorithm* aggregation;
  Individual returned;
  std::vector<AbstractDataType*> data;
  unsigned individualCursor = 0;
  unsigned resultsReceived = 0;
  unsigned returnedIndex = 0;
  unsigned algorithmCursor = 0;
  qhTaskSlots<Slot> slots;
};

#endif
