#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace Vela::Testing
{
// Runs work on a new thread with a stack of the given size, as the worker threads on which
// hosts restore projects may have, and waits for it to end. False when no such thread can be
// started.
inline bool RunOnStackOf(std::size_t bytes, std::function<void()> const& work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    auto const routine = [](void* argument) -> void*
    {
        (*static_cast<std::function<void()> const*>(argument))();
        return nullptr;
    };
    pthread_t thread;
    bool const started = pthread_attr_setstacksize(&attributes, bytes) == 0 &&
                         pthread_create(&thread, &attributes, routine, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}
}
