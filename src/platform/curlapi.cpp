#include "platform/curlapi.h"

#include "platform/dynlib.h"

namespace yura {
namespace {

TCurlApi* Load() {
  // Loaded for the rest of the run: a session may live until the end.
  void* library = LoadSystemLibrary("libcurl.so.4", false);
  if (library == nullptr) return nullptr;
  static TCurlApi api;
  bool complete = true;
#define YURA_CURL_RESOLVE(name) complete = ResolveFunction(library, "curl_" #name, api.name) && complete;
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
