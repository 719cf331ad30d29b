#include "Importacao/LeitorImportacao.h"
#include "Importacao/TextoImportacao.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>

using namespace TextoImportacao;

namespace LeitorImportacao {

namespace {

    bool quebra(QChar c)
    {
        switch (c.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
        }
    }

    bool vazia(QStringView linha)
    {
        for (QChar c : linha)
            if (!c.isSpace())
                return false;
        return true;
    }

    // The lines that hold anything but white space.
    QList<QStringView> linhasCheias(QStringView texto)
    {
        QList<QStringView> linhas;
        qsizetype inicio = 0;
        for (qsizetype i = 0; i <= texto.size(); ++i) {
            if (i == texto.size() || quebra(texto[i])) {
                const QStringView linha = texto.mid(inicio, i - inicio);
                if (!vazia(linha))
                    linhas.append(linha);
                inicio = i + 1;
            }
        }
        return linhas;
    }

    QString semAspas(QStringView s)
    {
        QString saida;
        saida.reserve(s.size());
        for (QChar c : s)
            if (c != u'"' && c != u'\'')
                saida.append(c);
        return saida;
    }

    QString celulaDados(QStringView bruta)
    {
        return semAspas(aparado(bruta));
    }

    std::optional<qsizetype> colunaCom(const QStringList& cabecalho, std::initializer_list<QStringView> nomes)
    {
        for (qsizetype i = 0; i < cabecalho.size(); ++i)
            for (QStringView n : nomes)
                if (cabecalho.at(i) == n)
                    return i;
        return std::nullopt;
    }

    QStringView celulaEm(const QList<QStringView>& celulas, std::optional<qsizetype> coluna)
    {
        if (!coluna || *coluna >= celulas.size())
            return {};
        return celulas.at(*coluna);
    }

} // namespace

LinhaIgnorada excesso()
{
    return LinhaIgnorada{QStringLiteral("-"),
                         QCoreApplication::translate("LeitorImportacao",
                                                     "Over the limit of %1 rows: only the first %2 come in")
                             .arg(limiteLinhas)
                             .arg(limiteLinhas)};
}

Resultado<PreviaImportacao, ErroImportacao> csv(const QString& entrada)
{
    QStringView texto(entrada);
    if (texto.startsWith(QChar(0xFEFF)))
        texto = texto.mid(1);
    const QList<QStringView> linhas = linhasCheias(texto);
    if (linhas.size() < 2)
        return falha(ErroImportacao::semAtivos({}));

    const QChar separador = linhas.front().contains(u';') ? u';' : u',';
    QStringList cabecalho;
    for (QStringView c : linhas.front().split(separador))
        cabecalho.append(celulaDados(c).toLower());
    const auto colTicker = colunaCom(cabecalho, {u"ticker", u"código", u"codigo", u"ativo"});
    if (!colTicker)
        return falha(ErroImportacao(ErroImportacao::semColunaTicker));
    const auto colQtd = colunaCom(cabecalho, {u"qtd", u"quantidade", u"qty"});
    const auto colPm = colunaCom(cabecalho, {u"pm", u"preco_medio", u"preço médio", u"preco medio", u"custo"});

    PreviaImportacao previa;
    const QString formatoInvalido = QCoreApplication::translate("LeitorImportacao", "Invalid format");
    for (qsizetype i = 1; i < linhas.size() && previa.linhas.size() < limiteLinhas; ++i) {
        const QList<QStringView> celulas = linhas.at(i).split(separador);
        const QString ticker = aparadoTexto(celulaDados(celulaEm(celulas, colTicker)).toUpper());
        if (ticker.isEmpty())
            continue;
        if (!tickerValido(ticker)) {
            previa.ignoradas.append({ticker, formatoInvalido});
            continue;
        }
        const double qtd = colQtd ? numero(celulaDados(celulaEm(celulas, colQtd))) : 0;
        const double pm = colPm ? numero(celulaDados(celulaEm(celulas, colPm))) : 0;
        previa.linhas.append({.ticker = ticker, .qtd = qtd, .pm = pm});
    }
    if (linhas.size() > limiteLinhas + 1)
        previa.ignoradas.append(excesso());
    return previa;
}

double numero(QStringView entrada)
{
    QString t;
    t.reserve(entrada.size());
    for (QChar c : aparado(entrada)) {
        if (c == u'R' || c == u'$' || c == u'%' || c == u'"' || c == u'\'' || c == QChar(0xA0) || c.isSpace())
            continue;
        t.append(c);
    }
    if (t.isEmpty() || t == u"-")
        return 0;
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(t.indexOf(u','), 1, u'.');
    } else if (t.contains(u'.')) {
        const QList<QStringView> pedacos = QStringView(t).split(u'.');
        const auto tresDigitos = [](QStringView p) {
            return p.size() == 3 && std::all_of(p.begin(), p.end(), digitoAscii);
        };
        if (pedacos.size() >= 3 || (pedacos.size() == 2 && tresDigitos(pedacos[1]) && pedacos[0].size() <= 3))
            t.remove(u'.');
    }
    return prefixoNumerico(t);
}

double prefixoNumerico(QStringView s)
{
    // [+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)? at the very start
    qsizetype i = 0;
    const qsizetype n = s.size();
    const auto digito = [&](qsizetype k) { return k < n && s[k].isDigit(); };
    const auto digitos = [&](qsizetype k) {
        while (digito(k))
            ++k;
        return k;
    };
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    if (digito(i)) {
        i = digitos(i);
        if (i < n && s[i] == u'.')
            i = digitos(i + 1);
    } else if (i < n && s[i] == u'.' && digito(i + 1)) {
        i = digitos(i + 1);
    } else {
        return 0;
    }
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (digito(j))
            i = digitos(j);
    }

    const QStringView casado = s.first(i);
    QByteArray ascii;
    ascii.reserve(casado.size());
    for (QChar c : casado) {
        if (c.unicode() > 0x7F)
            return 0; // digits of another script: the conversion refuses them
        ascii.append(char(c.unicode()));
    }
    const char* inicio = ascii.constData();
    const char* fim = inicio + ascii.size();
    if (*inicio == '+')
        ++inicio;
    double d = 0;
    const auto r = std::from_chars(inicio, fim, d);
    // Out of range counts as refused: a quantity or price is never infinite.
    if (r.ec != std::errc() || !std::isfinite(d))
        return 0;
    return d;
}

bool tickerValido(QStringView t)
{
    if (t.size() != 5 && t.size() != 6)
        return false;
    for (qsizetype i = 0; i < 4; ++i)
        if (!letraMaiusculaAscii(t[i]))
            return false;
    for (qsizetype i = 4; i < t.size(); ++i)
        if (!digitoAscii(t[i]))
            return false;
    return true;
}

} // namespace LeitorImportacao
