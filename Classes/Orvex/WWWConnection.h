#pragma once
// The shell's HTTP entry points for the engine's web requests. All are called on the main
// thread; the connection's reports reach the request there too (the main queue).
#include <cstdint>

class iPhoneWWW;
class HttpHeaderFields;
class OrvexWWWConnectionDelegate;

// Answer the delegate at once; the connection starts from the main queue. A request
// destroyed before that never starts.
OrvexWWWConnectionDelegate* ShellWWWStartGet(iPhoneWWW* udata, const HttpHeaderFields& headers, const char* url);
OrvexWWWConnectionDelegate* ShellWWWStartPost(iPhoneWWW* udata, const HttpHeaderFields& headers, const char* url,
                                              const void* body, int length);
// Cancels the connection and gives up the creation reference; nothing is reported after.
void ShellWWWDestroy(OrvexWWWConnectionDelegate* delegate);
// Null and 0 before the first bytes.
const void* ShellWWWGetBytes(OrvexWWWConnectionDelegate* delegate);
uint32_t ShellWWWGetLength(OrvexWWWConnectionDelegate* delegate);
// The requested URL without user name and password; redirects do not change it.
const char* ShellWWWGetURL(OrvexWWWConnectionDelegate* delegate);
// The connection is cancelled at the next arrival of body data.
void ShellWWWAbort(OrvexWWWConnectionDelegate* delegate);
