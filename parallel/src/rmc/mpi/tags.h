#ifndef VY_PARALLEL_TAGS_H
#define VY_PARALLEL_TAGS_H

// Message kinds; the values are part of the wire format.
const int TERMINATION_TAG = 13;
const int COOPERATIVE_TAG = 14;
const int RESOURCE_REQUEST_TAG = 16;
const int RESOURCE_ALLOCATION_TAG = 17;
const int TASK_DATA_TAG = 18;
const int TASK_RESULT_TAG = 19;
const int TASK_DONE_TAG = 20;
const int SYNC_REQUEST_TAG = 1000;
const int SYNCHRONIZED_TAG = 1001;

#endif
