// XML parts. The first byte picks the size of the pieces the part comes in;
// the rest is parsed by expat alone and by our scanner, which hands expat
// what it is not sure of. Both must give the same events.
#include "Importacao/AnalisadorXml.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct Registro {
    std::string log;
    void inicio(const char* nome, const char** atributos)
    {
        log += '<';
        log += nome;
        for (int i = 0; atributos[i]; i += 2) {
            log += ' ';
            log += atributos[i];
            log += '=';
            log += atributos[i + 1];
        }
        log += '>';
    }
    void fim(const char* nome)
    {
        log += "</";
        log += nome;
        log += '>';
    }
    // Text pieces may be cut anywhere: joined, each character as it came.
    void texto(const char* s, int n)
    {
        if (log.empty() || log.back() != ']')
            log += "[]";
        log.insert(log.size() - 1, s, size_t(n));
    }
};

std::string eventos(const uint8_t* dados, size_t tamanho, size_t pedaco, AnalisadorXml::Modo modo,
    AnalisadorXml::Trabalho& trabalho)
{
    Registro r;
    AnalisadorXml analisador(&trabalho, modo);
    analisador.eventos(r);
    size_t pos = 0;
    analisador.fonte(
        [&](char* destino, qint64 espaco) {
            const size_t n = std::min({ size_t(espaco), pedaco, tamanho - pos });
            std::memcpy(destino, dados + pos, n);
            pos += n;
            return qint64(n);
        },
        [&] { pos = 0; });
    while (analisador.avancar()) { }
    return r.log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t tamanhos[] = { 65536, 1, 2, 3, 5, 8, 13, 64 };
    const size_t pedaco = tamanhos[data[0] % 8];
    AnalisadorXml::Trabalho a { .maxElementos = 5000 };
    AnalisadorXml::Trabalho b { .maxElementos = 5000 };
    const std::string expat = eventos(data + 1, size - 1, pedaco, AnalisadorXml::Modo::expat, a);
    const std::string rapido = eventos(data + 1, size - 1, pedaco, AnalisadorXml::Modo::rapido, b);
    if (expat != rapido || a.elementos != b.elementos)
        __builtin_trap();
    return 0;
}
