// Preloaded into tobul: a system on which no locale but C and POSIX is installed.
#include <dlfcn.h>

#include <clocale>
#include <cstring>

extern "C" char* setlocale(int category, const char* locale) {
  using Real = char* (*)(int, const char*);
  static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "setlocale"));
  // A query (nullptr) is answered; the environment's locale ("") and every named one but C and
  // POSIX cannot be loaded, as where none is installed.
  if (locale && std::strcmp(locale, "C") != 0 && std::strcmp(locale, "POSIX") != 0) return nullptr;
  return real(category, locale);
}
