#ifndef VY_TREE_NODE_POOL_H
#define VY_TREE_NODE_POOL_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VY_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VY_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VY_POOL_POISON(p, n) ((void)(p), (void)(n))
#define VY_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace gp_parse_tree
{

// A process-wide free list of equal-sized elements carved out of 8 KiB chunks,
// so that the constant copying of trees by the operators pops and pushes a
// list instead of going to the general heap. Freed elements are reused last
// in, first out; chunks go back to the heap only when the process ends.
//
// Unguarded: the trees of a process are used by one thread at a time.
//
// A pool is constant-initialised (constexpr constructor, no destructor), so
// it exists before any dynamic initialisation and a tree made during static
// initialisation can use it. Its chunks are freed by a function registered
// with std::atexit on the first growth, which runs after every static tree
// built after that point has been destroyed; should elements still be out
// then (a tree destroyed later still), the chunks are freed when the last
// one comes back.
//
// Under AddressSanitizer free elements are poisoned, so a use after give-back
// or a second give-back of the same element is reported; the count of
// elements in use lets tests check that trees give back all they took.
class Chunk_pool
{
public:
  // Storage of one chunk after its link.
  static constexpr std::size_t chunk_storage = 8 * 1024 - 16;

  constexpr Chunk_pool(std::size_t element_bytes, std::size_t element_align, void (*release_at_exit)())
    : chunk_list(nullptr),
      element_size(static_cast<std::uint32_t>(element_bytes)),
      free_list(nullptr),
      align(element_align < alignof(void*) ? alignof(void*) : element_align),
      in_use_count(0),
      chunks(0),
      closing(false),
      exit_hook(release_at_exit),
      hook_registered(false)
  {
  }

  Chunk_pool(const Chunk_pool&) = delete;
  Chunk_pool& operator=(const Chunk_pool&) = delete;

  // Size of a slot for a T: room for the free-list link, and a multiple of
  // T's alignment so that every slot of a chunk is aligned for T.
  template <class T>
  static constexpr std::size_t slot_size()
  {
    std::size_t s = sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T);
    return (s + alignof(T) - 1) / alignof(T) * alignof(T);
  }

  void* allocate()
  {
    if (!free_list)
      grow();
    void* e = free_list;
    VY_POOL_UNPOISON(e, element_size);
    free_list = link_of(e);
    ++in_use_count;
    return e;
  }

  void deallocate(void* e)
  {
    // Written while still poisoned when it was given back already, which
    // AddressSanitizer reports as a use after poison.
    set_link(e, free_list);
    VY_POOL_POISON(e, element_size);
    free_list = e;
    --in_use_count;
    if (closing && in_use_count == 0)
      release();
  }

  // Frees every chunk, at once or, while elements are in use, when the last
  // one comes back. A pool asked for elements afterwards (trees made at
  // exit) grows again and frees its chunks each time it empties.
  void release()
  {
    closing = true;
    if (in_use_count != 0)
      return;
    while (chunk_list)
    {
      void* next = *static_cast<void**>(chunk_list);
      VY_POOL_UNPOISON(chunk_list, header() + chunk_storage);
      ::operator delete(chunk_list, std::align_val_t(align));
      chunk_list = next;
    }
    free_list = nullptr;
    chunks = 0;
  }

  std::size_t elements_per_chunk() const { return chunk_storage / element_size; }
  std::size_t in_use() const { return in_use_count; }
  std::size_t chunk_count() const { return chunks; }
  std::uint32_t size_of_element() const { return element_size; }

private:
  // A slot is aligned for its element only, which may be less than a
  // pointer's alignment (12 bytes aligned on 4), so links go by memcpy.
  static void* link_of(const void* e)
  {
    void* next;
    std::memcpy(&next, e, sizeof next);
    return next;
  }

  static void set_link(void* e, void* next) { std::memcpy(e, &next, sizeof next); }

  // The link, padded so that the storage after it keeps the elements' alignment.
  std::size_t header() const { return (sizeof(void*) + align - 1) / align * align; }

  void grow()
  {
    if (!hook_registered && exit_hook)
    {
      // Registering may fail only by running out of room; the chunks then
      // stay reachable from the pool until the process ends.
      std::atexit(exit_hook);
      hook_registered = true;
    }
    char* chunk = static_cast<char*>(::operator new(header() + chunk_storage, std::align_val_t(align)));
    *reinterpret_cast<void**>(chunk) = chunk_list;
    chunk_list = chunk;
    ++chunks;
    char* storage = chunk + header();
    std::size_t n = elements_per_chunk();
    for (std::size_t k = 0; k < n; ++k)
      set_link(storage + k * element_size, k + 1 < n ? storage + (k + 1) * element_size : nullptr);
    VY_POOL_POISON(storage, chunk_storage);
    free_list = storage;
  }

  void* chunk_list;
  std::uint32_t element_size;
  void* free_list;
  std::size_t align;
  std::size_t in_use_count;
  std::size_t chunks;
  bool closing;
  void (*exit_hook)();
  bool hook_registered;
};

// One node per pool element; a node made here is default-constructed.
template <class Node>
class Node_alloc
{
public:
  static_assert(Chunk_pool::slot_size<Node>() <= Chunk_pool::chunk_storage,
                "Node_alloc: the node type is too large for a pool chunk");

  static Node* allocate()
  {
    void* e = mem.allocate();
    try
    {
      return ::new (e) Node();
    }
    catch (...)
    {
      mem.deallocate(e);
      throw;
    }
  }

  static void deallocate(Node* n)
  {
    n->~Node();
    mem.deallocate(n);
  }

  static void release_mem() { mem.release(); }

  static inline Chunk_pool mem{Chunk_pool::slot_size<Node>(), alignof(Node), &release_mem};
};

// Child arrays: one, two or three subtrees from pools of their own, longer
// arrays from the general heap.
template <class Subtree>
class Tree_alloc
{
  template <std::size_t N>
  struct Block
  {
    alignas(Subtree) unsigned char bytes[N * sizeof(Subtree)];
  };

public:
  static_assert(Chunk_pool::slot_size<Block<3>>() <= Chunk_pool::chunk_storage,
                "Tree_alloc: the subtree type is too large for a pool chunk");

  static Subtree* allocate(std::size_t n)
  {
    if (n == 0)
      return nullptr;
    if (n > 3)
      return new Subtree[n];
    Chunk_pool& pool = pool_for(n);
    Subtree* a = static_cast<Subtree*>(pool.allocate());
    std::size_t made = 0;
    try
    {
      for (; made < n; ++made)
        ::new (a + made) Subtree();
    }
    catch (...)
    {
      while (made > 0)
        a[--made].~Subtree();
      pool.deallocate(a);
      throw;
    }
    return a;
  }

  static void deallocate(Subtree* a, std::size_t n)
  {
    if (n == 0 || !a)
      return;
    if (n > 3)
    {
      delete[] a;
      return;
    }
    for (std::size_t k = n; k > 0; --k)
      a[k - 1].~Subtree();
    pool_for(n).deallocate(a);
  }

  static void release_mem1() { mem1.release(); }
  static void release_mem2() { mem2.release(); }
  static void release_mem3() { mem3.release(); }

  static inline Chunk_pool mem1{Chunk_pool::slot_size<Block<1>>(), alignof(Subtree), &release_mem1};
  static inline Chunk_pool mem2{Chunk_pool::slot_size<Block<2>>(), alignof(Subtree), &release_mem2};
  static inline Chunk_pool mem3{Chunk_pool::slot_size<Block<3>>(), alignof(Subtree), &release_mem3};

private:
  static Chunk_pool& pool_for(std::size_t n) { return n == 1 ? mem1 : n == 2 ? mem2 : mem3; }
};

} // namespace gp_parse_tree

#endif
