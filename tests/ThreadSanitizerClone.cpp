// Built into the test executables of a ThreadSanitizer tree only.
//
// QProcess starts a program through clone() with CLONE_VM | CLONE_VFORK: the child borrows the
// parent's memory until it runs the program. ThreadSanitizer's clone() wrapper takes every
// child for a forked copy and does its after-fork bookkeeping in the child, which here is the
// parent's own memory: the parent's main thread then stops recording its locks, so every
// later handover through a mutex reads as a race, and the next thread started ends the process
// ("starting new threads after multi-threaded fork"). This clone() sends such shared-memory
// children straight to the C library, past the wrapper; other clones keep the wrapper.
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int clone(int (*function)(void *), void *stack, int flags, void *argument, ...)
{
    va_list rest;
    va_start(rest, argument);
    auto *parentTid = va_arg(rest, pid_t *);
    void *tls = va_arg(rest, void *);
    auto *childTid = va_arg(rest, pid_t *);
    va_end(rest);
    using Clone = int (*)(int (*)(void *), void *, int, void *, ...);
    static const auto libraryClone
        = reinterpret_cast<Clone>(dlsym(dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD), "clone"));
    static const auto wrappedClone = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    const Clone target = (flags & CLONE_VM) ? libraryClone : wrappedClone;
    return target(function, stack, flags, argument, parentTid, tls, childTid);
}
