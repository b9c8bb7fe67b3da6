// The keyboard buffer between a device's input events and the console's ReadKey.
#pragma once

#include "console/device.h"

// A full buffer drops the key, as the PC's keyboard buffer does.
template <int capacity>
struct KeyQueue {
  Key keys[capacity];
  int head = 0, count = 0;

  void Push(Key key) {
    if (count < capacity) keys[(head + count++) % capacity] = key;
  }
  Key Pop() {  // only when count > 0
    Key key = keys[head];
    head = (head + 1) % capacity, --count;
    return key;
  }
};
