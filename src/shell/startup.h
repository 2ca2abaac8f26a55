// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Brings the program up, runs the event loop until the user quits and returns the exit status.
/// Only the program's name is taken from the command line; everything after it is ignored.
int runQuillmere(int &argc, char **argv);
