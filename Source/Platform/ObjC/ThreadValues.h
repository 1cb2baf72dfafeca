#pragma once

// Per-thread state of the layers above (a thread's run loop, its identity), kept in this
// image's thread table beside the runtime's own (each thread's autorelease pools). The table
// is keyed by thread under one lock and destroyed at the image's unload: no thread-local
// object with a destructor pins the image, and a thread that ends after the unload calls
// nothing of it.
namespace Platform::ObjC
{
// One kind of per-thread value; declare it with static storage: its address is the key.
struct ThreadValueKind
{
    // Called on the thread itself as it ends, with its value, which stays in the table until
    // the unload; null when the kind needs no word. Not called for threads that end after
    // the unload.
    void (*m_ThreadEnded)(void* value) = nullptr;
    // Frees a value: at the unload, before the runtime's classes go, or when a new value
    // replaces it. Null when the table owns nothing.
    void (*m_Destroy)(void* value) = nullptr;
};

// The calling thread's value of the kind; null until SetThreadValue.
// Thread: any. Takes the thread table's lock on the thread's first use only.
void* GetThreadValue(ThreadValueKind const& kind);
// Gives the calling thread's value of the kind to the table; an earlier value is destroyed.
// Thread: any. Takes the thread table's lock on the thread's first use only.
void SetThreadValue(ThreadValueKind const& kind, void* value);
}
