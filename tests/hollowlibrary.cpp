// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// A library that loads and holds nothing: what the sound test puts in the place of SDL or of its
// mixer.
extern "C" int quillmere_hollow_library() { return 0; }
