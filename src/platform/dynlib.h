// Libraries loaded at run time: by scripts (the DLL commands), and the
// system libraries the runtime itself loads on first use (sound, transfers).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace yura {

class TDynamicLibrary {
 public:
  // Loads the library named by a script path (a bare name is searched the
  // system's way); nothing when it cannot be loaded.
  static std::unique_ptr<TDynamicLibrary> Open(std::string_view sjisPath);
  ~TDynamicLibrary();
  TDynamicLibrary(const TDynamicLibrary&) = delete;
  TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

  void* Symbol(std::string_view name) const;

 private:
  explicit TDynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// A system library by its file name (as "libcurl.so.4"), kept for the rest of
// the run; null when the machine lacks it.
void* LoadSystemLibrary(const char* fileName, bool global);
// The library's symbol of that name, or null.
void* FindSymbol(void* library, const char* name);
// Sets `function` to the library's function of that name; false when the
// library has none.
template <typename TFunction>
bool ResolveFunction(void* library, const char* name, TFunction& function) {
  function = reinterpret_cast<TFunction>(FindSymbol(library, name));
  return function != nullptr;
}

}  // namespace yura
