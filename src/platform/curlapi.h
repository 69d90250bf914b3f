// libcurl, loaded when the first transfer starts rather than linked: with the
// TLS, Kerberos, LDAP and SSH libraries it pulls in it would cost every run
// several milliseconds of linking at start-up.
#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace yura {

#define YURA_CURL_FUNCTIONS(X)                                                                                  \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(multi_init)     \
  X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_poll) X(multi_info_read) \
  X(share_init) X(share_setopt) X(share_cleanup) X(slist_append) X(slist_free_all)

// The library's functions, named without their "curl_" prefix.
struct TCurlApi {
#define YURA_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
  YURA_CURL_FUNCTIONS(YURA_CURL_POINTER)
#undef YURA_CURL_POINTER
};

// The loaded library (initialised once), or null when it cannot be loaded.
const TCurlApi* LoadCurlApi();

}  // namespace yura
