#ifndef VY_STATE_H
#define VY_STATE_H

#include <cstddef>
#include <string>
#include <vector>

#include "vyFunctorStore.h"
#include "vyPersistent.h"

// The state of a run: the objects registered for saving and loading, plus
// ownership of the components the builders create on the heap.
//
// A state file holds one section per registered object, in registration
// order, each under a line "\section{<class name>}" followed by the object's
// text form, and ends with the line "\end{state}". Loading gives every
// section to the registered object of that name, so a file may hold sections
// that the loading store does not know; a file without the end line was cut
// short and is refused.
class vyState : public vyFunctorStore {
 public:
  vyState() {}
  ~vyState() override;

  // Records an object (not owned) for save and load, in call order.
  void registerObject(vyPersistent& object);

  // Keeps a heap copy of a persistent object and hands it back.
  template <class T>
  T& adopt(const T& object) {
    T* copy = new T(object);
    owned.push_back(copy);
    return *copy;
  }

  // Throws std::runtime_error naming the file when it cannot be read (or is
  // not a regular file: a FIFO, a device, a folder), has
  // no section for a registered object, does not end with the end line, or
  // a section does not read back. No object is read before the file has
  // passed the first three checks.
  void load(const std::string& file);

  // The file the last successful load read, or empty; a builder that loads
  // into a store of its own passes it on (recordLoad), so that the run's
  // state names the file it restarted from.
  const std::string& loadedFrom() const { return loaded; }
  void recordLoad(const vyState& from) { loaded = from.loaded; }

  // Writes the state to a fresh temporary beside `file` ("<file>.part.*")
  // and renames it into place once complete (vyReplaceFile), so a save that
  // fails or is interrupted leaves the previous file whole; durable, the new
  // file is on the disk before the old one goes. Returns false, with a
  // message on standard error, when the state could not be written.
  bool save(const std::string& file, bool durable = true) const;

  // Writes every registered object under its section line, then the end
  // line.
  void save(std::ostream& os) const;

  // The section name of an object: its class name when it has one.
  static std::string sectionName(const vyPersistent& object);

  // What a text is as a saved state, judged from its start (head) and its
  // last tailSize bytes (tail; the whole text when shorter): no state (it
  // does not start with a section line), a whole one (it ends with the end
  // line) or one cut short. The parser reads state files as parameter files
  // and refuses a cut one as load does.
  enum Shape { noState, whole, cut };
  static Shape shapeOf(const std::string& head, const std::string& tail);
  static constexpr std::size_t tailSize = 64;

 private:
  std::vector<vyPersistent*> registered;
  std::vector<vyPersistent*> owned;
  std::string loaded;
};

#endif
