// The yardstick of the command line's start: a C++ program linked the same
// way (the shared libstdc++), writing one line through the streams.

#include <iostream>

int main() {
  std::cout << "hello, world\n";
  return 0;
}
