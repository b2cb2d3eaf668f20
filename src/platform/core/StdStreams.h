// StdStreams: the program's standard output and error as C++ streams, made at
// their first use on top of C's stdio. The standard iostreams are set up at
// every start of a program that includes <iostream> (their locales, some
// 0.1 M instructions), printing or not; these cost only the runs that print,
// and they share stdio's buffers, so they interleave with printf in order.
#pragma once

#include <ostream>

/// Standard output (stdout's buffer).
std::ostream& StdOut();
/// Standard error (unbuffered, as stderr is).
std::ostream& StdErr();
