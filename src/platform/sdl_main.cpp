#include <cstdio>
int main() {
  std::fprintf(stderr, "zarvo: the SDL front end is not built yet\n");
  return 1;
}
