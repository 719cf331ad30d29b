#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

// What `fazer` and the threads it waits for wrote to standard output (the
// libraries' own debug logs, asked for through their variables before their
// first use, which in each case's own process is the one here).
inline std::string saidaPadraoDe(const std::function<void()>& fazer)
{
    testing::internal::CaptureStdout();
    fazer();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
