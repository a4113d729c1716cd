// wnsprintfW: wsprintfW's conversions, never writing past the destination.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/win32_system.h"

namespace {

// Writes into the destination while there is room, and remembers whether anything was cut.
class BoundedOutput {
 public:
  BoundedOutput(LPWSTR destination, int capacity)
      : destination_(destination), limit_(static_cast<size_t>(capacity) - 1) {}

  void Put(WCHAR unit) {
    if (length_ < limit_) {
      destination_[length_++] = unit;
    } else {
      cut_ = true;
    }
  }
  void Put(const std::u16string& text) {
    for (WCHAR unit : text) Put(unit);
  }
  // Answers the units written, or -1 when the text was cut.
  int Finish() {
    destination_[length_] = 0;
    return cut_ ? -1 : static_cast<int>(length_);
  }

 private:
  LPWSTR destination_;
  size_t limit_;  // units before the terminator
  size_t length_ = 0;
  bool cut_ = false;
};

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
  int precision = -1;  // -1: none
  char size = 0;       // 'h', 'l' or 'L' (ll and I64: 64 bits)
};

std::u16string Digits(uint64_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<WCHAR>(digits[value % base]));
    value /= base;
  } while (value != 0);
  return text;
}

void PutPadded(BoundedOutput& out, const Conversion& conversion, std::u16string sign,
               std::u16string body) {
  size_t length = sign.size() + body.size();
  size_t width = conversion.width > 0 ? static_cast<size_t>(conversion.width) : 0;
  size_t pad = width > length ? width - length : 0;
  if (conversion.leftAlign) {
    out.Put(sign);
    out.Put(body);
    out.Put(std::u16string(pad, u' '));
  } else if (conversion.zeroPad) {
    out.Put(sign);
    out.Put(std::u16string(pad, u'0'));
    out.Put(body);
  } else {
    out.Put(std::u16string(pad, u' '));
    out.Put(sign);
    out.Put(body);
  }
}

int ReadNumber(LPCWSTR& format) {
  int value = 0;
  while (*format >= '0' && *format <= '9') {
    if (value < 100000) value = value * 10 + (*format - '0');
    ++format;
  }
  return value;
}

}  // namespace

int wvnsprintfW(LPWSTR destination, int capacity, LPCWSTR format, va_list arguments) {
  if (destination == nullptr || capacity < 1) return -1;
  BoundedOutput out(destination, capacity);
  if (format == nullptr) return out.Finish();
  va_list args;
  va_copy(args, arguments);
  for (LPCWSTR at = format; *at != 0; ++at) {
    if (*at != '%') {
      out.Put(*at);
      continue;
    }
    LPCWSTR start = at++;
    Conversion conversion;
    for (;; ++at) {
      if (*at == '-') {
        conversion.leftAlign = true;
      } else if (*at == '0') {
        conversion.zeroPad = true;
      } else {
        break;
      }
    }
    if (*at == '*') {
      conversion.width = va_arg(args, int);
      ++at;
    } else {
      conversion.width = ReadNumber(at);
    }
    if (*at == '.') {
      ++at;
      if (*at == '*') {
        conversion.precision = va_arg(args, int);
        ++at;
      } else {
        conversion.precision = ReadNumber(at);
      }
    }
    if (*at == 'h') {
      conversion.size = 'h';
      ++at;
    } else if (at[0] == 'l' && at[1] == 'l') {
      conversion.size = 'L';
      at += 2;
    } else if (at[0] == 'I' && at[1] == '6' && at[2] == '4') {
      conversion.size = 'L';
      at += 3;
    } else if (*at == 'l') {
      conversion.size = 'l';
      ++at;
    }
    switch (*at) {
      case '%':
        out.Put(u'%');
        break;
      case 'c': {
        std::u16string body(1, static_cast<WCHAR>(va_arg(args, int)));
        PutPadded(out, conversion, u"", body);
        break;
      }
      case 's': {
        std::u16string body;
        if (conversion.size == 'h') {
          // A narrow string, its bytes taken as they are.
          const char* text = va_arg(args, const char*);
          for (const char* c = text != nullptr ? text : "(null)"; *c != 0; ++c) {
            body += static_cast<WCHAR>(static_cast<unsigned char>(*c));
          }
        } else {
          const WCHAR* text = va_arg(args, const WCHAR*);
          body = text != nullptr ? text : u"(null)";
        }
        if (conversion.precision >= 0 && body.size() > static_cast<size_t>(conversion.precision)) {
          body.resize(static_cast<size_t>(conversion.precision));
        }
        Conversion padding = conversion;
        padding.zeroPad = false;
        PutPadded(out, padding, u"", body);
        break;
      }
      case 'd':
      case 'i': {
        int64_t value = conversion.size == 'L' ? va_arg(args, long long) : va_arg(args, int);
        if (conversion.size == 'h') value = static_cast<short>(value);
        uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        PutPadded(out, conversion, value < 0 ? u"-" : u"", Digits(magnitude, 10, false));
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        uint64_t value = conversion.size == 'L' ? va_arg(args, unsigned long long)
                                                : va_arg(args, unsigned int);
        if (conversion.size == 'h') value = static_cast<unsigned short>(value);
        unsigned base = *at == 'u' ? 10 : 16;
        PutPadded(out, conversion, u"", Digits(value, base, *at == 'X'));
        break;
      }
      case 'p': {
        auto value = reinterpret_cast<uintptr_t>(va_arg(args, void*));
        std::u16string body = Digits(value, 16, true);
        body.insert(body.begin(), 2 * sizeof(void*) - std::min(body.size(), 2 * sizeof(void*)),
                    u'0');
        PutPadded(out, conversion, u"", body);
        break;
      }
      default:
        // Not a conversion: copied as it stands.
        for (LPCWSTR c = start; c <= at && *c != 0; ++c) out.Put(*c);
        if (*at == 0) --at;
        break;
    }
  }
  va_end(args);
  return out.Finish();
}

int wnsprintfW(LPWSTR destination, int capacity, LPCWSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int result = wvnsprintfW(destination, capacity, format, arguments);
  va_end(arguments);
  return result;
}
