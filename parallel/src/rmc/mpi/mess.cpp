#include "mess.h"

#include <mpi.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "node.h"
#include "qh_debug.h"
#include "tags.h"

namespace {

char mpi_buf[MESSAGE_BUFFER_SIZE];
int pos_buf = 0;

// Tag of the message being packed, for the size error.
int packing_tag = UNKNOWN_MESSAGE_TAG;

// The last message received: its length bounds every unpack.
int recv_len = 0;
int recv_src = -1;
int recv_tag = -1;

std::vector<std::unique_ptr<char[]>> act_buf;
std::vector<std::unique_ptr<MPI_Request>> act_req;

// The runtime's own message kinds, so that an error names what was sent.
const char* kindName(int tag) {
  switch (tag) {
  case TERMINATION_TAG: return "runner termination";
  case COOPERATIVE_TAG: return "cooperative data";
  case RESOURCE_REQUEST_TAG: return "resource request";
  case RESOURCE_ALLOCATION_TAG: return "resource allocation";
  case TASK_DATA_TAG: return "task data";
  case TASK_RESULT_TAG: return "task result";
  case TASK_DONE_TAG: return "task done";
  case SYNC_REQUEST_TAG: return "synchronisation request";
  case SYNCHRONIZED_TAG: return "synchronisation release";
  default: return nullptr;
  }
}

// "message of tag 18 (task data)", or of an unnamed tag.
std::string tagText(int tag) {
  std::string text = "message of tag " + std::to_string(tag);
  if (const char* name = kindName(tag))
    text += std::string(" (") + name + ")";
  return text;
}

std::string kindOf(int tag) { return tag == UNKNOWN_MESSAGE_TAG ? std::string("a message") : "the " + tagText(tag); }

// Bytes that count items take. MPI's own answer is undefined (negative) once
// it passes the int range, and a negative size would slip past the bounds
// checks, so a count that cannot fit is sized here without MPI.
long long packedSize(int count, MPI_Datatype type) {
  int size = -1;
  if (count <= MESSAGE_BUFFER_SIZE)
    MPI_Pack_size(count, type, MPI_COMM_WORLD, &size);
  if (size < 0) {
    int one = 1;
    MPI_Pack_size(1, type, MPI_COMM_WORLD, &one);
    return static_cast<long long>(count) * (one > 0 ? one : 1);
  }
  return size;
}

// MPI does not check the space left in the buffer, so every part is checked
// here before it is written.
void packItems(const void* data, int count, MPI_Datatype type, const char* what) {
  if (count < 0)
    fatalError("cannot pack a negative number (" + std::to_string(count) + ") of " + what);
  if (count == 0)
    return;
  const long long size = packedSize(count, type);
  if (size > MESSAGE_BUFFER_SIZE - pos_buf)
    fatalError("message too large: " + kindOf(packing_tag) + " needs more than " +
               std::to_string(pos_buf + size) + " bytes (" + std::to_string(count) +
               " " + what + " at byte " + std::to_string(pos_buf) + "), the limit is " +
               std::to_string(MESSAGE_BUFFER_SIZE) + " bytes");
  MPI_Pack(const_cast<void*>(data), count, type, mpi_buf, MESSAGE_BUFFER_SIZE, &pos_buf, MPI_COMM_WORLD);
}

std::string malformedText() { return "malformed " + tagText(recv_tag) + " from rank " + std::to_string(recv_src); }

[[noreturn]] void shortMessage(long long needed, const char* what) {
  fatalError(malformedText() + ": reading " + what + " needs " + std::to_string(needed) +
             " bytes at byte " + std::to_string(pos_buf) + " of a " + std::to_string(recv_len) +
             "-byte message");
}

void unpackItems(void* data, int count, MPI_Datatype type, const char* what) {
  if (count < 0)
    fatalError("cannot unpack a negative number (" + std::to_string(count) + ") of " + what);
  if (count == 0)
    return;
  const long long size = packedSize(count, type);
  if (size > recv_len - pos_buf)
    shortMessage(size, what);
  MPI_Unpack(mpi_buf, recv_len, &pos_buf, data, count, type, MPI_COMM_WORLD);
}

void checkDestination(int to, int tag) {
  if (to < 0 || to >= getNumberOfNodes())
    fatalError("cannot send " + kindOf(tag) + " to rank " + std::to_string(to) + ": the job has ranks 0 to " +
               std::to_string(getNumberOfNodes() - 1));
}

} // namespace

void initMessage(int tag) {
  pos_buf = 0;
  packing_tag = tag;
}

void initBuffers() {
  // A copy may only be freed once MPI is done with it.
  if (!act_req.empty() && MPIThreadedEnv::initialized() && !MPIThreadedEnv::finalized())
    waitBuffers();
  act_buf.clear();
  act_req.clear();
  pos_buf = 0;
  packing_tag = UNKNOWN_MESSAGE_TAG;
  recv_len = 0;
  recv_src = recv_tag = -1;
}

int getMessagePosition() { return pos_buf; }
int getReceivedLength() { return recv_len; }
int remainingToUnpack() { return recv_len > pos_buf ? recv_len - pos_buf : 0; }

int getReceivedSource() { return recv_src; }

void checkUnpackedCount(unsigned long count, const char* what) {
  if (count > static_cast<unsigned long>(remainingToUnpack()))
    fatalError(malformedText() + ": it announces " + std::to_string(count) + " " + what +
               " but only " + std::to_string(remainingToUnpack()) + " bytes are left");
}

void pack(const unsigned long& value, int nitem) { packItems(&value, nitem, MPI_UNSIGNED_LONG, "unsigned long"); }
void pack(const long& value, int nitem) { packItems(&value, nitem, MPI_LONG, "long"); }
void pack(const unsigned short& value, int nitem) { packItems(&value, nitem, MPI_UNSIGNED_SHORT, "unsigned short"); }
void pack(const short& value, int nitem) { packItems(&value, nitem, MPI_SHORT, "short"); }
void pack(const unsigned int& value, int nitem) { packItems(&value, nitem, MPI_UNSIGNED, "unsigned int"); }
void pack(const int& value, int nitem) { packItems(&value, nitem, MPI_INT, "int"); }
void pack(const double& value, int nitem) { packItems(&value, nitem, MPI_DOUBLE, "double"); }
void pack(const float& value, int nitem) { packItems(&value, nitem, MPI_FLOAT, "float"); }
void pack(const char& value) { packItems(&value, 1, MPI_CHAR, "char"); }

void pack(const bool& value, int nitem) {
  if (nitem < 0)
    fatalError("cannot pack a negative number (" + std::to_string(nitem) + ") of bool");
  const bool* values = &value;
  for (int i = 0; i < nitem; i++) {
    const int word = values[i] ? 1 : 0;
    packItems(&word, 1, MPI_INT, "bool");
  }
}

void pack(const char* str) {
  if (str == nullptr)
    fatalError("cannot pack a null string");
  const std::size_t len = std::strlen(str) + 1;
  if (len > static_cast<std::size_t>(MESSAGE_BUFFER_SIZE))
    fatalError("message too large: " + kindOf(packing_tag) + " would hold a string of " +
               std::to_string(len - 1) + " characters, the limit is " + std::to_string(MESSAGE_BUFFER_SIZE) +
               " bytes");
  const int l = static_cast<int>(len);
  packItems(&l, 1, MPI_INT, "string length");
  packItems(str, l, MPI_CHAR, "string characters");
}

void pack(const std::string& str) { pack(str.c_str()); }

void unpack(unsigned long& value, int nitem) { unpackItems(&value, nitem, MPI_UNSIGNED_LONG, "unsigned long"); }
void unpack(long& value, int nitem) { unpackItems(&value, nitem, MPI_LONG, "long"); }
void unpack(unsigned short& value, int nitem) { unpackItems(&value, nitem, MPI_UNSIGNED_SHORT, "unsigned short"); }
void unpack(short& value, int nitem) { unpackItems(&value, nitem, MPI_SHORT, "short"); }
void unpack(unsigned int& value, int nitem) { unpackItems(&value, nitem, MPI_UNSIGNED, "unsigned int"); }
void unpack(int& value, int nitem) { unpackItems(&value, nitem, MPI_INT, "int"); }
void unpack(double& value, int nitem) { unpackItems(&value, nitem, MPI_DOUBLE, "double"); }
void unpack(float& value, int nitem) { unpackItems(&value, nitem, MPI_FLOAT, "float"); }
void unpack(char& value) { unpackItems(&value, 1, MPI_CHAR, "char"); }

void unpack(bool& value, int nitem) {
  if (nitem < 0)
    fatalError("cannot unpack a negative number (" + std::to_string(nitem) + ") of bool");
  bool* values = &value;
  for (int i = 0; i < nitem; i++) {
    int word = 0;
    unpackItems(&word, 1, MPI_INT, "bool");
    values[i] = word != 0;
  }
}

void unpack(std::string& str) {
  int l = 0;
  unpackItems(&l, 1, MPI_INT, "string length");
  // The length comes from the sender: it must count the NUL and fit in what
  // the message still holds.
  if (l < 1 || l > remainingToUnpack())
    fatalError(malformedText() + ": a string of length " + std::to_string(l) + " with " +
               std::to_string(remainingToUnpack()) + " bytes left");
  std::string chars(static_cast<std::size_t>(l), '\0');
  unpackItems(&chars[0], l, MPI_CHAR, "string characters");
  str.assign(chars.c_str());
}

void sendMessage(int to, int tag) {
  checkDestination(to, tag);
  cleanBuffers();
  std::unique_ptr<char[]> copy(new char[pos_buf > 0 ? pos_buf : 1]);
  std::memcpy(copy.get(), mpi_buf, static_cast<std::size_t>(pos_buf));
  std::unique_ptr<MPI_Request> req(new MPI_Request);
  MPI_Isend(copy.get(), pos_buf, MPI_PACKED, to, tag, MPI_COMM_WORLD, req.get());
  act_buf.push_back(std::move(copy));
  act_req.push_back(std::move(req));
}

void sendMessageToAll(int tag) {
  const int n = getNumberOfNodes();
  for (int i = 0; i < n; i++)
    sendMessage(i, tag);
}

void cleanBuffers() {
  std::size_t i = 0;
  while (i < act_req.size()) {
    int done = 0;
    MPI_Test(act_req[i].get(), &done, MPI_STATUS_IGNORE);
    if (done) {
      act_buf[i] = std::move(act_buf.back());
      act_req[i] = std::move(act_req.back());
      act_buf.pop_back();
      act_req.pop_back();
    } else {
      i++;
    }
  }
}

void waitBuffers() {
  printDebugMessage("waiting the termination of the asynchronous operations to complete");
  for (std::size_t i = 0; i < act_req.size(); i++)
    MPI_Wait(act_req[i].get(), MPI_STATUS_IGNORE);
  act_buf.clear();
  act_req.clear();
}

std::size_t numberOfPendingSends() { return act_req.size(); }

void waitMessage() { MPI_Probe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE); }

bool probeMessage(int& src, int& tag) {
  int flag = 0;
  MPI_Status status;
  // MPICH over UCX first looks at what it has already taken in, then polls
  // the transport and answers "nothing": a message that arrived while no MPI
  // call was made is only seen by a later MPI_Iprobe, and after an idle spell
  // each poll takes in one entry of the shared-memory queue, where traffic of
  // other kinds (a collective, a connection being set up) may come first.
  // With one call, every hop between two communicators waited one more pause
  // of the communicator; an empty call costs about 50 ns.
  for (int attempt = 0; attempt < 4 && !flag; ++attempt)
    MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &flag, &status);
  if (!flag)
    return false;
  src = status.MPI_SOURCE;
  tag = status.MPI_TAG;
  return true;
}

void receiveMessage(int from, int tag) {
  // Look at the size first: a message longer than the buffer is refused with
  // a clear message rather than truncated.
  MPI_Status status;
  MPI_Probe(from, tag, MPI_COMM_WORLD, &status);
  int count = 0;
  MPI_Get_count(&status, MPI_PACKED, &count);
  if (count < 0 || count > MESSAGE_BUFFER_SIZE)
    fatalError(tagText(tag) + " from rank " + std::to_string(from) + " is " +
               std::to_string(count) + " bytes, more than the " + std::to_string(MESSAGE_BUFFER_SIZE) +
               "-byte message buffer");
  MPI_Request req;
  MPI_Irecv(mpi_buf, MESSAGE_BUFFER_SIZE, MPI_PACKED, from, tag, MPI_COMM_WORLD, &req);
  MPI_Wait(&req, &status);
  MPI_Get_count(&status, MPI_PACKED, &count);
  recv_len = count;
  recv_src = status.MPI_SOURCE;
  recv_tag = status.MPI_TAG;
}
