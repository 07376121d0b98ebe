#pragma once

#include <istream>
#include <string>

namespace rg {

enum class DriverLineRead { Line, TooLong, End };

// Reads one request line (without its "\n" or "\r\n"). A line longer than
// kMaxDriverLineBytes is skipped to its end without being kept, and reads as TooLong; End
// once the input has no more lines. A last line without a newline still counts.
DriverLineRead ReadDriverLine(std::istream& in, std::string& line);

}  // namespace rg
