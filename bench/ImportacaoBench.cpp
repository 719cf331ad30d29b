#include "ExtratoExemplo.h"
#include "Importacao/AnalisadorXml.h"
#include "Importacao/LeitorImportacao.h"
#include "Importacao/PlanilhaXLSX.h"
#include "Importacao/ZipLeve.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstring>
#include <zlib.h>

namespace {

// The biggest part of a large generated workbook, deflated: the same bytes
// feed our inflate and bare zlib.
struct Parte {
    QByteArray cru;
    QByteArray deflate;
};

const Parte& parteGrande()
{
    static const Parte p = [] {
        const QByteArray livro = ExtratoExemplo::grande(30000);
        const auto partes
            = ZipLeve::entradas(livro, [](const QString& n) { return n.endsWith(u"sheet1.xml"); });
        const QByteArray cru = partes.valor().value(QStringLiteral("xl/worksheets/sheet1.xml"));
        return Parte { cru, ZipEscrita::deflateCru(cru) };
    }();
    return p;
}

void BM_InflarZipLeve(benchmark::State& state)
{
    const Parte& p = parteGrande();
    for (auto _ : state) {
        auto saida = ZipLeve::inflar(p.deflate, p.cru.size());
        benchmark::DoNotOptimize(saida);
    }
    state.SetBytesProcessed(state.iterations() * p.cru.size());
    state.counters["MB"] = double(p.cru.size()) / 1e6;
}
BENCHMARK(BM_InflarZipLeve)->Unit(benchmark::kMillisecond);

// Bare zlib on the same bytes: one raw inflate into a buffer of the known size.
void BM_InflarZlib(benchmark::State& state)
{
    const Parte& p = parteGrande();
    for (auto _ : state) {
        QByteArray saida(p.cru.size(), Qt::Uninitialized);
        z_stream z {};
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p.deflate.constData()));
        z.avail_in = uInt(p.deflate.size());
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = uInt(saida.size());
        inflate(&z, Z_FINISH);
        inflateEnd(&z);
        benchmark::DoNotOptimize(saida);
    }
    state.SetBytesProcessed(state.iterations() * p.cru.size());
}
BENCHMARK(BM_InflarZlib)->Unit(benchmark::kMillisecond);

// Three sheets of tens of thousands of rows each, read into rows.
void BM_LerPlanilhaGrande(benchmark::State& state)
{
    const QByteArray livro = ExtratoExemplo::grande(int(state.range(0)));
    for (auto _ : state) {
        auto abas = PlanilhaXLSX::abas(livro);
        benchmark::DoNotOptimize(abas);
    }
    state.counters["rows"] = double(3 * state.range(0));
    state.counters["KB"] = double(livro.size()) / 1024;
}
BENCHMARK(BM_LerPlanilhaGrande)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The parser choice: the same sheet part (14 MB, 30,000 rows of 14 cells),
// every cell found and its value text counted, with each parser.
void BM_FolhaQXmlStreamReader(benchmark::State& state)
{
    const QByteArray& xml = parteGrande().cru;
    for (auto _ : state) {
        QXmlStreamReader leitor(xml);
        leitor.setNamespaceProcessing(false);
        qint64 celulas = 0, caracteres = 0;
        bool emValor = false;
        while (!leitor.atEnd()) {
            switch (leitor.readNext()) {
            case QXmlStreamReader::StartElement:
                if (leitor.name() == u"c")
                    ++celulas;
                emValor = leitor.name() == u"v" || leitor.name() == u"t";
                break;
            case QXmlStreamReader::EndElement:
                emValor = false;
                break;
            case QXmlStreamReader::Characters:
                if (emValor)
                    caracteres += leitor.text().size();
                break;
            default:
                break;
            }
        }
        benchmark::DoNotOptimize(celulas + caracteres);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_FolhaQXmlStreamReader)->Unit(benchmark::kMillisecond);

// The handler counts cells and value characters, as the QXmlStreamReader
// loop above does.
struct Contagem {
    qint64 celulas = 0, caracteres = 0;
    bool emValor = false;
    void inicio(const char* nome, const char**)
    {
        const char* l = AnalisadorXml::local(nome);
        if (AnalisadorXml::eh(l, "c"))
            ++celulas;
        emValor = AnalisadorXml::eh(l, "v") || AnalisadorXml::eh(l, "t");
    }
    void fim(const char*) { emValor = false; }
    void texto(const char*, int n)
    {
        if (emValor)
            caracteres += n;
    }
};

void folhaCom(benchmark::State& state, AnalisadorXml::Modo modo)
{
    const QByteArray& xml = parteGrande().cru;
    for (auto _ : state) {
        Contagem contagem;
        AnalisadorXml analisador(nullptr, modo);
        analisador.eventos(contagem);
        qsizetype pos = 0;
        analisador.fonte(
            [&](char* destino, qint64 espaco) {
                const qsizetype n = std::min(qsizetype(espaco), xml.size() - pos);
                std::memcpy(destino, xml.constData() + pos, size_t(n));
                pos += n;
                return qint64(n);
            },
            [&] { pos = 0; });
        while (analisador.avancar()) { }
        benchmark::DoNotOptimize(contagem.celulas + contagem.caracteres);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}

void BM_FolhaExpat(benchmark::State& state)
{
    folhaCom(state, AnalisadorXml::Modo::expat);
}
BENCHMARK(BM_FolhaExpat)->Unit(benchmark::kMillisecond);

// Our scanner, which hands expat whatever is not in the usual form.
void BM_FolhaRapido(benchmark::State& state)
{
    folhaCom(state, AnalisadorXml::Modo::rapido);
}
BENCHMARK(BM_FolhaRapido)->Unit(benchmark::kMillisecond);

// The import preview of a large statement: three sheets of 15,000 rows,
// read until the hundredth line.
void BM_PreviaExtratoGrande(benchmark::State& state)
{
    const QByteArray livro = ExtratoExemplo::grande(15000);
    for (auto _ : state) {
        auto previa = LeitorImportacao::previa(livro, TipoArquivoImportacao::xlsxB3);
        benchmark::DoNotOptimize(previa);
    }
    state.counters["KB"] = double(livro.size()) / 1024;
}
BENCHMARK(BM_PreviaExtratoGrande)->Unit(benchmark::kMillisecond);

// The import preview of a realistic statement: six sheets, a few hundred rows.
void BM_PreviaExtratoRealista(benchmark::State& state)
{
    const QByteArray livro = ExtratoExemplo::realista();
    for (auto _ : state) {
        auto previa = LeitorImportacao::previa(livro, TipoArquivoImportacao::xlsxB3);
        benchmark::DoNotOptimize(previa);
    }
    state.counters["KB"] = double(livro.size()) / 1024;
}
BENCHMARK(BM_PreviaExtratoRealista)->Unit(benchmark::kMillisecond);

// A CSV of the largest size the reader takes in full.
void BM_PreviaCsv(benchmark::State& state)
{
    QByteArray csv("ticker;qtd;pm\n");
    for (int i = 0; i < 100; ++i)
        csv += ExtratoExemplo::ticker(i, 3).toLatin1() + ";1.234;R$ 25,50\n";
    for (auto _ : state) {
        auto previa = LeitorImportacao::previa(csv, TipoArquivoImportacao::csv);
        benchmark::DoNotOptimize(previa);
    }
}
BENCHMARK(BM_PreviaCsv)->Unit(benchmark::kMicrosecond);

} // namespace
