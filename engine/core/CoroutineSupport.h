// std::coroutine_handle and friends for every toolchain we build with. g++ 12 and newer
// libc++ have <coroutine>; emscripten's libc++ 13 only has <experimental/coroutine>, whose
// types clang 14 also accepts when they are visible in namespace std.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
