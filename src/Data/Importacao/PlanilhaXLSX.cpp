#include "Importacao/PlanilhaXLSX.h"

#include "Base/Texto.h"

#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

QString Celula::textoBruto() const
{
    return ehTexto() ? std::get<0>(m_valor) : QString();
}

double Celula::numero() const
{
    return ehNumero() ? std::get<1>(m_valor) : 0.0;
}

QString Celula::texto() const
{
    if (ehTexto())
        return std::get<0>(m_valor);
    const double d = std::get<1>(m_valor);
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, r.ptr - buf);
}

namespace PlanilhaXLSX {

Linha::Linha(std::initializer_list<Par> pares)
{
    for (const Par& p : pares)
        insert(p.first, p.second);
}

const Celula* Linha::celula(QStringView nome) const
{
    for (const Par& p : m_pares)
        if (p.first == nome)
            return &p.second;
    return nullptr;
}

void Linha::insert(const QString& nome, Celula celula)
{
    for (Par& p : m_pares) {
        if (p.first == nome) {
            p.second = std::move(celula);
            return;
        }
    }
    m_pares.emplace_back(nome, std::move(celula));
}

Linha Linha::deParesDistintos(std::vector<Par> pares)
{
    Linha l;
    l.m_pares = std::move(pares);
    return l;
}

bool operator==(const Linha& a, const Linha& b)
{
    if (a.size() != b.size())
        return false;
    for (const Linha::Par& p : a.m_pares) {
        const Celula* outra = b.celula(p.first);
        if (!outra || !(*outra == p.second))
            return false;
    }
    return true;
}

namespace {

    // Element names are compared without their namespace prefix.
    QStringView local(QStringView nome)
    {
        const qsizetype dois = nome.lastIndexOf(u':');
        return dois < 0 ? nome : nome.mid(dois + 1);
    }

    // Drives one handler over a part. The parse stops at the first error and
    // keeps what was collected until then.
    template <class Inicio, class Fim, class Texto>
    void percorrer(const QByteArray& xml, Inicio&& inicio, Fim&& fim, Texto&& texto)
    {
        QXmlStreamReader leitor(xml);
        leitor.setNamespaceProcessing(false);
        while (!leitor.atEnd()) {
            switch (leitor.readNext()) {
            case QXmlStreamReader::StartElement:
                inicio(local(leitor.qualifiedName()), leitor.attributes());
                break;
            case QXmlStreamReader::EndElement:
                fim(local(leitor.qualifiedName()));
                break;
            case QXmlStreamReader::Characters:
                texto(leitor.text());
                break;
            default:
                break;
            }
        }
    }

    std::optional<QStringView> atributoView(const QXmlStreamAttributes& atributos, QStringView nome)
    {
        for (const QXmlStreamAttribute& a : atributos)
            if (a.qualifiedName() == nome)
                return a.value();
        return std::nullopt;
    }

    std::optional<QString> atributo(const QXmlStreamAttributes& atributos, QStringView nome)
    {
        if (const auto v = atributoView(atributos, nome))
            return v->toString();
        return std::nullopt;
    }

    // The ASCII text of a value, or nothing when it holds anything else.
    bool ascii(QStringView s, QVarLengthArray<char, 64>& saida)
    {
        saida.resize(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            if (c > 0x7F)
                return false;
            saida[i] = char(c);
        }
        return true;
    }


    std::optional<qint64> inteiro(QStringView s)
    {
        QVarLengthArray<char, 64> b;
        if (!ascii(s, b))
            return std::nullopt;
        qint64 n = 0;
        const char* fim = b.constData() + b.size();
        const char* inicio = b.constData();
        if (inicio != fim && *inicio == '+') {
            ++inicio;
            if (inicio != fim && *inicio == '-')
                return std::nullopt;
        }
        const auto r = std::from_chars(inicio, fim, n);
        if (r.ec != std::errc() || r.ptr != fim || inicio == fim)
            return std::nullopt;
        return n;
    }

    // Point as decimal separator, optional sign and exponent, nothing else.
    std::optional<double> decimal(QStringView s)
    {
        QVarLengthArray<char, 64> b;
        if (s.isEmpty() || !ascii(s, b))
            return std::nullopt;
        b.append('\0'); // for strtod below
        const char* inicio = b.constData();
        const char* fim = inicio + b.size() - 1;
        if (*inicio == '+') {
            ++inicio;
            if (inicio != fim && *inicio == '-')
                return std::nullopt;
        }
        double d = 0;
        const auto r = std::from_chars(inicio, fim, d);
        if (r.ptr != fim || inicio == fim)
            return std::nullopt;
        if (r.ec == std::errc::result_out_of_range) {
            // The usual conversion gives infinity or zero here.
            return std::strtod(b.constData(), nullptr);
        }
        if (r.ec != std::errc())
            return std::nullopt;
        return d;
    }

    using LinhaColunas = std::vector<std::pair<int, Celula>>;

    // Cells in ascending columns, a later cell of a column replacing an
    // earlier one. Cells usually come in order; others are sorted once at the
    // end of the row, so no row costs more than n log n.
    void emOrdem(LinhaColunas& linha)
    {
        const auto porColuna = [](const auto& a, const auto& b) { return a.first < b.first; };
        const auto foraDeOrdem = [](const auto& a, const auto& b) { return a.first >= b.first; };
        if (std::adjacent_find(linha.begin(), linha.end(), foraDeOrdem) == linha.end())
            return;
        std::stable_sort(linha.begin(), linha.end(), porColuna);
        size_t fim = 0;
        for (size_t i = 0; i < linha.size(); ++i) {
            if (fim > 0 && linha[fim - 1].first == linha[i].first)
                linha[fim - 1] = std::move(linha[i]);
            else
                linha[fim++] = std::move(linha[i]);
        }
        linha.erase(linha.begin() + qsizetype(fim), linha.end());
    }

    // The type attribute of a cell.
    enum class Tipo { nenhum, compartilhado, texto, booleano, erro };

    Tipo tipoDe(std::optional<QStringView> t)
    {
        if (!t)
            return Tipo::nenhum;
        if (*t == u"s")
            return Tipo::compartilhado;
        if (*t == u"inlineStr" || *t == u"str")
            return Tipo::texto;
        if (*t == u"b")
            return Tipo::booleano;
        if (*t == u"e")
            return Tipo::erro;
        return Tipo::nenhum; // n, d and anything else read as numbers
    }

    std::optional<Celula> celula(Tipo tipo, const QString& valor, const QStringList& textos)
    {
        if (tipo == Tipo::compartilhado) {
            const auto indice = inteiro(Texto::aparadoVista(valor));
            if (indice && *indice >= 0 && *indice < textos.size())
                return Celula::deTexto(textos.at(qsizetype(*indice)));
            return std::nullopt;
        }
        if (tipo == Tipo::texto)
            return Celula::deTexto(valor);
        if (tipo == Tipo::booleano)
            return Celula::deTexto(valor == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        if (tipo == Tipo::erro)
            return std::nullopt;
        if (valor.isEmpty())
            return std::nullopt;
        if (const auto d = decimal(Texto::aparadoVista(valor)))
            return Celula::deNumero(*d);
        return Celula::deTexto(valor);
    }

    bool temConteudo(const LinhaColunas& linha)
    {
        return std::any_of(linha.begin(), linha.end(),
            [](const auto& par) { return par.second.ehNumero() || !par.second.textoBruto().isEmpty(); });
    }

    std::vector<LinhaColunas> linhasDaFolha(const QByteArray& xml, const QStringList& textos)
    {
        std::vector<LinhaColunas> linhas;
        LinhaColunas linha;
        // Bounded by the number of cells in the part, far below INT_MAX.
        int colunaAtual = 0;
        int proximaColuna = 0;
        Tipo tipo = Tipo::nenhum;
        QString valor;
        bool emValor = false;

        percorrer(
            xml,
            [&](QStringView nome, const QXmlStreamAttributes& atributos) {
                if (nome == u"row") {
                    linha.clear();
                    proximaColuna = 0;
                } else if (nome == u"c") {
                    std::optional<int> c;
                    if (const auto r = atributoView(atributos, u"r"))
                        c = coluna(*r);
                    // Without a usable reference a cell follows the previous one.
                    colunaAtual = c ? *c : proximaColuna;
                    proximaColuna = colunaAtual + 1;
                    tipo = tipoDe(atributoView(atributos, u"t"));
                    valor.resize(0);
                } else if (nome == u"v" || nome == u"t") {
                    emValor = true;
                }
            },
            [&](QStringView nome) {
                if (nome == u"v" || nome == u"t") {
                    emValor = false;
                } else if (nome == u"c") {
                    if (auto cel = celula(tipo, valor, textos))
                        linha.emplace_back(colunaAtual, std::move(*cel));
                } else if (nome == u"row") {
                    emOrdem(linha);
                    if (temConteudo(linha))
                        linhas.push_back(std::move(linha));
                    linha.clear();
                }
            },
            [&](QStringView texto) {
                if (emValor)
                    valor.append(texto);
            });
        return linhas;
    }

} // namespace

std::optional<int> coluna(QStringView referencia)
{
    qint64 n = 0;
    qsizetype i = 0;
    for (; i < referencia.size(); ++i) {
        const char16_t c = referencia[i].unicode();
        if (c < u'A' || c > u'Z')
            break;
        n = n * 26 + (c - u'A' + 1);
        if (n > ultimaColuna + 1)
            return std::nullopt;
    }
    if (i == 0)
        return std::nullopt;
    return int(n - 1);
}

QStringList lerTextosCompartilhados(const QByteArray& xml)
{
    QStringList textos;
    QString atual;
    bool emT = false;
    bool emFonetica = false;
    percorrer(
        xml,
        [&](QStringView nome, const QXmlStreamAttributes&) {
            if (nome == u"si")
                atual.clear();
            else if (nome == u"t")
                emT = true;
            else if (nome == u"rPh")
                emFonetica = true;
        },
        [&](QStringView nome) {
            if (nome == u"t")
                emT = false;
            else if (nome == u"rPh")
                emFonetica = false;
            else if (nome == u"si")
                textos.append(atual);
        },
        [&](QStringView texto) {
            if (emT && !emFonetica)
                atual.append(texto);
        });
    return textos;
}

QList<Linha> lerFolha(const QByteArray& xml, const QStringList& textos)
{
    std::vector<LinhaColunas> linhas = linhasDaFolha(xml, textos);
    if (linhas.size() < 2)
        return {};

    // The header names its columns; a repeated name gets _1, _2 ... Names can
    // still meet (Qtd, Qtd, Qtd_1): each column points at the slot of its
    // name, and within a row the later cell of a slot replaces the earlier.
    const LinhaColunas& cabecalho = linhas.front();
    QStringList nomes; // one per slot
    std::vector<int> slotDaColuna; // parallel to the header's ascending columns
    QHash<QString, int> vistos;
    QHash<QString, int> slots;
    for (const auto& [col, cel] : cabecalho) {
        const QString texto = cel.texto();
        int& vezes = vistos[texto];
        const QString nome = vezes == 0 ? texto : texto + u'_' + QString::number(vezes);
        ++vezes;
        const auto ja = slots.constFind(nome);
        if (ja != slots.cend()) {
            slotDaColuna.push_back(*ja);
        } else {
            slots.insert(nome, int(nomes.size()));
            slotDaColuna.push_back(int(nomes.size()));
            nomes.append(nome);
        }
    }
    const auto slotDa = [&](int coluna) {
        auto it = std::lower_bound(
            cabecalho.begin(), cabecalho.end(), coluna, [](const auto& par, int c) { return par.first < c; });
        if (it == cabecalho.end() || it->first != coluna)
            return -1;
        return slotDaColuna[size_t(it - cabecalho.begin())];
    };

    std::vector<int> linhaDoSlot(size_t(nomes.size()), -1);
    std::vector<size_t> posicaoDoSlot(size_t(nomes.size()), 0);
    QList<Linha> saida;
    saida.reserve(qsizetype(linhas.size() - 1));
    for (size_t i = 1; i < linhas.size(); ++i) {
        std::vector<Linha::Par> pares;
        pares.reserve(linhas[i].size());
        for (auto& [col, cel] : linhas[i]) {
            const int slot = slotDa(col);
            if (slot < 0)
                continue;
            if (linhaDoSlot[size_t(slot)] == int(i)) {
                pares[posicaoDoSlot[size_t(slot)]].second = std::move(cel);
            } else {
                linhaDoSlot[size_t(slot)] = int(i);
                posicaoDoSlot[size_t(slot)] = pares.size();
                pares.emplace_back(nomes.at(slot), std::move(cel));
            }
        }
        saida.append(Linha::deParesDistintos(std::move(pares)));
    }
    return saida;
}

Resultado<QList<Aba>, ZipLeve::Erro> abas(const QByteArray& arquivo)
{
    auto lidas = ZipLeve::entradas(arquivo, [](const QString& nome) {
        return nome.startsWith(u"xl/") && (nome.endsWith(u".xml") || nome.endsWith(u".rels"));
    });
    if (!lidas)
        return falha(lidas.erro());
    const ZipLeve::Entradas& partes = lidas.valor();

    const auto livro = partes.constFind(QStringLiteral("xl/workbook.xml"));
    if (livro == partes.cend())
        return falha(ZipLeve::Erro::naoSuportado);

    QStringList textos;
    const auto compartilhados = partes.constFind(QStringLiteral("xl/sharedStrings.xml"));
    if (compartilhados != partes.cend())
        textos = lerTextosCompartilhados(*compartilhados);

    QHash<QString, QString> relacoes;
    const auto rels = partes.constFind(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (rels != partes.cend()) {
        percorrer(
            *rels,
            [&](QStringView nome, const QXmlStreamAttributes& atributos) {
                if (nome != u"Relationship")
                    return;
                const auto id = atributo(atributos, u"Id");
                const auto alvo = atributo(atributos, u"Target");
                if (id && alvo)
                    relacoes.insert(*id, *alvo);
            },
            [](QStringView) {}, [](QStringView) {});
    }

    QList<std::pair<QString, QString>> folhas; // name, relationship id
    percorrer(
        *livro,
        [&](QStringView nome, const QXmlStreamAttributes& atributos) {
            if (nome != u"sheet")
                return;
            const auto nomeFolha = atributo(atributos, u"name");
            if (!nomeFolha)
                return;
            std::optional<QString> rid;
            for (const QXmlStreamAttribute& a : atributos) {
                const QStringView q = a.qualifiedName();
                if (q == u"id" || q.endsWith(u":id")) {
                    rid = a.value().toString();
                    break;
                }
            }
            if (rid)
                folhas.append({ *nomeFolha, *rid });
        },
        [](QStringView) {}, [](QStringView) {});

    // A part named by many sheets is parsed once: a hostile workbook could
    // list one large part thousands of times.
    QHash<QString, QList<Linha>> porParte;
    QList<Aba> saida;
    for (const auto& [nome, rid] : folhas) {
        const auto alvo = relacoes.constFind(rid);
        if (alvo == relacoes.cend())
            continue;
        const QString caminho = alvo->startsWith(u'/') ? alvo->mid(1) : QStringLiteral("xl/") + *alvo;
        const auto parte = partes.constFind(caminho);
        if (parte == partes.cend())
            continue;
        auto lida = porParte.find(caminho);
        if (lida == porParte.end())
            lida = porParte.insert(caminho, lerFolha(*parte, textos));
        saida.append(Aba { nome, *lida });
    }
    return saida;
}

} // namespace PlanilhaXLSX
