#pragma once

#include "Platform/ObjC/Types.h"

#include <cstddef>

// This image's Objective-C-style runtime: classes made at run time (methods, one-pointer
// instance variables), instances, class swaps. Each image that links it has a runtime of
// its own that nothing outside the image sees, torn down when the image unloads.
// A call on no class, no object or no selector does nothing and answers null or false.
// Classes are built (allocated, extended, registered) before any instance exists; sends
// then read them without a lock. The README lists which Objective-C call each one stands for.
namespace Platform::ObjC
{
// Builds this image's runtime now (class table, selectors, NSObject, NSAutoreleasePool)
// when it is not built yet; every call below does so too. An object of static storage
// whose destructor uses the runtime calls it first in its constructor, so that the
// runtime is torn down after that object.
// Thread: any.
void EnsureRuntime();

// Destroys the per-thread values of every thread now (run loops with their queued performs,
// thread identities), as the unload does after everything else. Whoever disposes run-time
// classes at the unload calls it first: a perform still queued for a host's idle call that
// never came holds an object of such a class. A thread's later use makes its values afresh,
// and they go with the runtime.
// Thread: any, at the unload.
void ShutdownThreadValues();

// The registered class of that name; null for an unknown name and for a class that is
// allocated but not yet registered.
// Thread: any. Takes the class table's lock.
Class* FindClass(char const* name);

// A new class under the superclass, to be extended and then registered. Null for a null
// or unregistered superclass (no new root class is ever made) and for a name that an
// allocated or registered class already holds.
// Thread: any. Takes the class table's lock.
Class* AllocateClass(Class* superclass, char const* name);

// Adds a method between allocation and registration. It overrides an inherited method of
// the selector but never replaces one of the class itself: false then, as after
// registration. types is the method's encoding (see TypeEncoding.h); the implementation
// must have exactly that signature, which sends check.
// Thread: any. Takes the class table's lock.
bool AddMethod(Class* runtimeClass, Selector selector, Implementation implementation, char const* types);

// Adds an instance variable between allocation and registration. Only one pointer wide
// variables exist (size 8, alignment exponent 3); false for any other, for a name the class
// or a superclass already holds, and after registration.
// Thread: any. Takes the class table's lock.
bool AddInstanceVariable(Class* runtimeClass, char const* name, std::size_t size, unsigned alignmentExponent);

// Gives the instances of a stand-in class their C++ state, made at instance creation and
// deleted by the root class's dealloc; subclasses inherit the maker. Between allocation and
// registration only.
// Thread: any. Takes the class table's lock.
bool SetInstanceStateMaker(Class* runtimeClass, ObjectStateMaker maker);

// Makes the class usable: instances may be created, and FindClass finds it. False for a
// class already registered.
// Thread: any. Takes the class table's lock.
bool RegisterClass(Class* runtimeClass);

// Frees the class and its name. No instance of it may remain. False, keeping the class, for
// an unknown class and for one that still has subclasses (dispose of them first).
// Thread: any. Takes the class table's lock.
bool DisposeClass(Class* runtimeClass);

// The class's name, valid while the class lives; null for no class.
// Thread: any.
char const* GetClassName(Class* runtimeClass);
// Thread: any.
Class* GetSuperclass(Class* runtimeClass);
// Whether instances of the class, registered, answer the selector (their own method or an
// inherited one).
// Thread: any.
bool ClassRespondsToSelector(Class* runtimeClass, Selector selector);

// The selector of the name, registered on first use; null for a null name.
// Thread: any. Takes the selector table's lock.
Selector RegisterSelector(char const* name);
// Thread: any.
char const* GetSelectorName(Selector selector);

// A new instance of a registered class, without an init message: one reference, every
// instance variable null, the C++ state made. Null for no class or an unregistered one.
// The creator gives its reference back with the message "release".
// Thread: any.
Object* CreateInstance(Class* runtimeClass);
// Thread: any.
Class* GetObjectClass(Object* object);
// Swaps the class of a live object for one of the same instance layout (a subclass that
// adds no variable, and back) and answers the previous class. Null, changing nothing, for
// no object, no class, an unregistered class and a class of another layout. The object
// keeps its instance variables and C++ state.
// Thread: any; the object's variables and state stay the caller's to guard.
Class* SetObjectClass(Object* object, Class* runtimeClass);

// Writes the named instance variable; false when the object's class has no such variable.
// Thread: any.
bool SetInstanceVariable(Object* object, char const* name, void* value);
// Reads the named instance variable into value; false, leaving value untouched, when the
// object's class has no such variable (callers start it null).
// Thread: any.
bool GetInstanceVariable(Object* object, char const* name, void*& value);
// The object's C++ state; null for no object and for classes without a state maker.
// Thread: any.
IObjectState* GetObjectState(Object* object);
}
