#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads a separated text back the way spreadsheets read a CSV file or a
// pasted tab-separated copy: a field that starts with a quote runs to the
// quote that closes it ("" inside is one quote, and what follows the closing
// quote up to the separator is added as it stands); an unclosed quote runs
// to the end of the text. Lines end at "\n" or "\r\n" outside quotes
// (widget and data tests only).
struct LeitorPlanilha {
    static QList<QStringList> ler(const QString& texto, QChar separador)
    {
        QList<QStringList> linhas;
        QStringList linha;
        QString campo;
        bool entreAspas = false;
        bool inicio = true;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (entreAspas) {
                if (c == u'"') {
                    if (i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                        campo += u'"';
                        ++i;
                    } else {
                        entreAspas = false;
                    }
                } else {
                    campo += c;
                }
                continue;
            }
            if (inicio && c == u'"') {
                entreAspas = true;
                inicio = false;
                continue;
            }
            inicio = false;
            if (c == separador) {
                linha.append(campo);
                campo.clear();
                inicio = true;
            } else if (c == u'\n' || (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')) {
                if (c == u'\r')
                    ++i;
                linha.append(campo);
                linhas.append(linha);
                linha.clear();
                campo.clear();
                inicio = true;
            } else {
                campo += c;
            }
        }
        if (!inicio || !campo.isEmpty() || !linha.isEmpty()) {
            linha.append(campo);
            linhas.append(linha);
        }
        return linhas;
    }
};
