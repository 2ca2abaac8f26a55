// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <thread>
#include <vector>

// One busy loop on every processor for as long as it lives: a machine with no time to spare.
class BusyCores {
public:
    BusyCores() {
        for (unsigned core = 0; core < std::thread::hardware_concurrency(); ++core)
            m_loops.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (m_busy.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~BusyCores() {
        m_busy = false;
        for (std::thread &loop : m_loops)
            loop.join();
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::atomic<bool> m_busy = true;
    std::vector<std::thread> m_loops;
};
