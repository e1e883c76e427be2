#pragma once
// The shortest decimal text that reads back as the same double, laid out as
// std::to_chars lays it out: fixed or scientific, whichever is shorter, fixed
// on a tie (0.1, 27.083333333333325, 1e-07, 1.5e+300).

#include <string>

namespace armorchance {

// std::to_chars's text where the standard library has it for doubles, else
// AppendShortestByPrintf's.
void AppendShortestText(std::string& out, double x);
// The same text at `at`, given the end of it; 32 bytes hold every one.
char* WriteShortestText(char* at, char* end, double x);

// The same text by printf's correctly rounded %.*e at each precision in turn
// until strtod reads it back, for a standard library (the page's) whose
// std::to_chars takes integers only.
void AppendShortestByPrintf(std::string& out, double x);

}  // namespace armorchance
