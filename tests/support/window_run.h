// The environment of the real binary in a window run (on a virtual X display): in the sanitizer build,
// leak checking stays on, with the suppression file of the libraries' known leaks
// (tests/lsan.supp), and Mesa's software GL driver is kept loaded: SDL closes it at the end and
// LeakSanitizer, no longer able to read what it held, would count its allocations as leaked.
#pragma once

#include <string>
#include <vector>

// The variables, as VAR=VALUE; none outside the sanitizer build.
std::vector<std::string> windowRunVariables();
// The same as a shell prefix for the binary's own command ("env 'VAR=VALUE' ... "), so that
// only the game gets them (not Xvfb, nor a script around the game); empty when there are none.
std::string windowRunEnvironment();
