/*
 * Reads one line byte by byte from the stream buffer, holding little more than the limit however
 * long the input is.
 */
#include "app/DriverLineReader.h"

#include "app/DriverProtocol.h"

namespace rg {

DriverLineRead ReadDriverLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool tooLong = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline is still returned; the call after it reports End.
      if (!tooLong && line.empty()) return DriverLineRead::End;
      break;
    }
    if (c == '\n') break;
    if (tooLong) continue;
    line.push_back(static_cast<char>(c));
    // One byte of slack for a "\r" before the newline.
    if (line.size() > kMaxDriverLineBytes + 1) {
      // The rest is read and dropped, so the next call starts on a fresh line.
      tooLong = true;
      line.clear();
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (tooLong || line.size() > kMaxDriverLineBytes) {
    line.clear();
    return DriverLineRead::TooLong;
  }
  return DriverLineRead::Line;
}

}  // namespace rg
