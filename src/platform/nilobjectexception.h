// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

/// Raised when the program uses an object that is not there: a control looked up by a name the
/// window does not have, a resource that cannot be loaded where the caller needs it.
class NilObjectException : public std::runtime_error {
public:
    explicit NilObjectException(const std::string &what) : std::runtime_error(what) {}
};
