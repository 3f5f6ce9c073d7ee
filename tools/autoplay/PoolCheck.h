// The body pools' own accounting, checked from outside: the in-use counts match the records
// that carry an index, every free-list entry is a distinct free record, and every live body
// has a finite position and velocity. Used by the sanitizer run after every frame.
#pragma once
#include <string>

class World;

// An empty text when the pools are consistent, otherwise what is wrong.
std::string PoolAccountingFault(const World& world);
