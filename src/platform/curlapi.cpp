#include "platform/curlapi.h"

#include <dlfcn.h>

#include <type_traits>

namespace yura {
namespace {

TCurlApi* Load() {
  // Loaded for the rest of the run: a session may live until the end.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static TCurlApi api;
  bool complete = true;
#define YURA_CURL_RESOLVE(name)                                                                      \
  api.name = reinterpret_cast<std::remove_reference_t<decltype(api.name)>>(dlsym(library, "curl_" #name)); \
  complete = complete && api.name != nullptr;
  YURA_CURL_FUNCTIONS(YURA_CURL_RESOLVE)
#undef YURA_CURL_RESOLVE
  if (!complete) return nullptr;
  api.global_init(CURL_GLOBAL_DEFAULT);
  return &api;
}

}  // namespace

const TCurlApi* LoadCurlApi() {
  static const TCurlApi* const api = Load();
  return api;
}

}  // namespace yura
