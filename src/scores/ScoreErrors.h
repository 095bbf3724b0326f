#pragma once
#include "platform/app/Exceptions.h"

// A text that should hold a whole number but does not: "'%s' is not a valid integer value".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The high-score file exists but cannot be read: "Cannot open file %s".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// The high-score file cannot be created or replaced: "Cannot create file %s".
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};
