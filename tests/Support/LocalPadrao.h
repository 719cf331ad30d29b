#pragma once

#include <QLocale>

// The default locale as a test sets it, for that test's life only (the
// labels that follow the user's locale read it).
class LocalPadrao {
public:
    explicit LocalPadrao(const QLocale& local) : m_antes(QLocale()) { QLocale::setDefault(local); }
    ~LocalPadrao() { QLocale::setDefault(m_antes); }
    LocalPadrao(const LocalPadrao&) = delete;
    LocalPadrao& operator=(const LocalPadrao&) = delete;

private:
    QLocale m_antes;
};
