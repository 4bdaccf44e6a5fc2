#pragma once

#include <string>

namespace corvane {

// Opens a web address in the host's default web browser.
class Browser {
 public:
  virtual ~Browser() = default;
  // False when the host could not hand the address to a browser.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace corvane
