#ifndef VY_PARALLEL_MESS_H
#define VY_PARALLEL_MESS_H

#include <cstddef>
#include <string>

// The process's one message buffer, the typed packing of message parts into
// it and out of it, and the transport (non-blocking sends of private copies,
// probing, receiving). Used only by the communicator thread during a run.

// Size of the message buffer: the largest message the runtime sends.
const int MESSAGE_BUFFER_SIZE = 65536;

// Marks a message whose kind was not given to initMessage.
const int UNKNOWN_MESSAGE_TAG = -1;

// Sets the position to 0, before packing a new message (the tag, when given,
// names the message in an error about its size) or before unpacking the one
// just received.
void initMessage(int tag = UNKNOWN_MESSAGE_TAG);

// Sets the position to 0 and forgets the pending sends (after they complete).
void initBuffers();

// The position in the buffer: the length of the message packed so far, or how
// much of the received message has been read.
int getMessagePosition();
// Length of the last message received; unpacking never reads past it.
int getReceivedLength();
// Rank that sent the last message received (-1 before the first).
int getReceivedSource();
// Bytes of the received message not read yet.
int remainingToUnpack();
// Ends the job when a count read from a message announces more items than the
// rest of the message can hold (each item takes at least one byte).
void checkUnpackedCount(unsigned long count, const char* what);

// Appends / reads nitem consecutive values starting at value. Packing past
// the buffer or unpacking past the received message ends the job.
void pack(const unsigned long& value, int nitem = 1);
void pack(const long& value, int nitem = 1);
void pack(const unsigned short& value, int nitem = 1);
void pack(const short& value, int nitem = 1);
void pack(const unsigned int& value, int nitem = 1);
void pack(const int& value, int nitem = 1);
void pack(const double& value, int nitem = 1);
void pack(const float& value, int nitem = 1);
void pack(const bool& value, int nitem = 1); // one 32-bit int per value, 0 or 1
void pack(const char& value);                // one character
// The length with its NUL as one int, then the characters and the NUL.
void pack(const char* str);
void pack(const std::string& str);

void unpack(unsigned long& value, int nitem = 1);
void unpack(long& value, int nitem = 1);
void unpack(unsigned short& value, int nitem = 1);
void unpack(short& value, int nitem = 1);
void unpack(unsigned int& value, int nitem = 1);
void unpack(int& value, int nitem = 1);
void unpack(double& value, int nitem = 1);
void unpack(float& value, int nitem = 1);
void unpack(bool& value, int nitem = 1); // any non-zero int gives true
void unpack(char& value);
void unpack(std::string& str);

// Sends a copy of the message packed so far; the caller may build the next
// message at once.
void sendMessage(int to, int tag);
// sendMessage to every rank, this one included.
void sendMessageToAll(int tag);
// Reclaims the copies of the sends that have completed.
void cleanBuffers();
// Waits for every pending send; the lists end empty.
void waitBuffers();
// Number of sends not yet reclaimed.
std::size_t numberOfPendingSends();

// Blocks until some message is waiting, without receiving it.
void waitMessage();
// True when a message is waiting (one that arrived while this process made
// no MPI call included); gives its source and tag.
bool probeMessage(int& src, int& tag);
// Receives the waiting message of that source and tag into the buffer.
void receiveMessage(int from, int tag);

#endif
