// The one source of the empty test executable that precompiles GoogleTest's header.
