// Translation unit that exists only to carry a precompiled header or to give a
// target at least one source file.
