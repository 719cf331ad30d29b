#include "Importacao/AnalisadorXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The events as text: <name attr=value>, [text] (pieces joined), </name>.
struct Registro {
    std::string log;
    std::string texto;
    AnalisadorXml* analisador = nullptr;
    int pararNo = -1; // stops the parse at this start event

    void soltarTexto()
    {
        if (!texto.empty())
            log += "[" + texto + "]";
        texto.clear();
    }
    void inicio(const char* nome, const char** atributos)
    {
        soltarTexto();
        log += std::string("<") + nome;
        for (int i = 0; atributos[i]; i += 2)
            log += std::string(" ") + atributos[i] + "=" + atributos[i + 1];
        log += ">";
        if (pararNo >= 0 && pararNo-- == 0)
            analisador->parar();
    }
    void fim(const char* nome)
    {
        soltarTexto();
        log += std::string("</") + nome + ">";
    }
    void texto_(const char* s, int n) { texto.append(s, size_t(n)); }
};

struct Handler {
    Registro& r;
    void inicio(const char* nome, const char** atributos) { r.inicio(nome, atributos); }
    void fim(const char* nome) { r.fim(nome); }
    void texto(const char* s, int n) { r.texto_(s, n); }
};

// Parses `xml` handed over `pedaco` bytes at a time.
std::string eventos(const std::string& xml, AnalisadorXml::Modo modo, qint64 pedaco, int pararNo = -1,
    AnalisadorXml::Trabalho* trabalho = nullptr)
{
    Registro r;
    Handler h { r };
    AnalisadorXml analisador(trabalho, modo);
    r.analisador = &analisador;
    r.pararNo = pararNo;
    analisador.eventos(h);
    size_t pos = 0;
    analisador.fonte(
        [&](char* destino, qint64 espaco) {
            const size_t n = std::min({ size_t(espaco), size_t(pedaco), xml.size() - pos });
            std::memcpy(destino, xml.data() + pos, n);
            pos += n;
            return qint64(n);
        },
        [&] { pos = 0; });
    while (analisador.avancar()) { }
    r.soltarTexto();
    return r.log;
}

struct Caso {
    const char* nome;
    std::string xml;
    std::string esperado;
    // Expat's own events differ with the pieces: only whole parts.
    bool inteiro = false;
};

// Each input gives the same events through expat alone and through the
// scanner, whatever the pieces it comes in. Inputs in the usual form stay
// with the scanner; the others go to expat, the events already delivered
// passed over.
TEST(AnalisadorXml, SameEventsAsExpatInEveryPieceSize)
{
    const std::string longo(300 * 1024, 'x');
    std::string fundo, fechos;
    for (int i = 0; i < 1500; ++i) {
        fundo += "<n>";
        fechos += "</n>";
    }
    const Caso casos[] {
        { "declaration, attributes, references",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<a x=\"1\" y='&lt;&quot;&#65;'><b t=\"s\"/>t&amp;u&#x42;&#10;</a>",
            "<a x=1 y=<\"A><b t=s></b>[t&uB\n]</a>" },
        { "byte-order mark, blanks", "\xEF\xBB\xBF \n<a> <b/> </a>", "<a>[ ]<b></b>[ ]</a>" },
        { "prefixed names", "<x:a xmlns:x=\"u\"><x:b r=\"A1\"/></x:a>",
            "<x:a xmlns:x=u><x:b r=A1></x:b></x:a>" },
        { "UTF-8 text", "<a>Posição ÇÃ € \xF0\x9D\x84\x9E &#x1F600;</a>",
            "<a>[Posição ÇÃ € \xF0\x9D\x84\x9E \xF0\x9F\x98\x80]</a>" },
        { "carriage returns", "<?xml version=\"1.0\"?>\r\n<a>1\r\n2\r3</a>", "<a>[1\n2\n3]</a>" },
        { "blanks in an attribute", "<a b=\"x\ty\nz\"/>", "<a b=x y z></a>" },
        { "DOCTYPE and entity", "<!DOCTYPE a [<!ENTITY e \"PETR4\">]><a><v>&e;</v></a>",
            "<a><v>[PETR4]</v></a>" },
        { "CDATA", "<a><b/><![CDATA[x<y]]></a>", "<a><b></b>[x<y]</a>" },
        { "comment and instruction", "<!-- c --><a><!-- d --><b/><?p q?></a>", "<a><b></b></a>" },
        { "ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE7</a>", "<a>[ç]</a>" },
        { "text after the root", "<a><b/></a>junk", "<a><b></b></a>" },
        { "empty root", "<a/>", "<a></a>" },
        { "long text", "<a><b/>" + longo + "</a>", "<a><b></b>[" + longo + "]</a>" },
        { "deep nesting", "<a>" + fundo + "x" + fechos + "</a>", "<a>" + fundo + "[x]" + fechos + "</a>" },
        // Malformed: the events before the fault, then nothing.
        { "mismatched end", "<a><b>x</a><c/>", "<a><b>[x]" },
        { "repeated attribute", "<a><b/><c r=\"1\" r=\"2\"/><d/></a>", "<a><b></b>" },
        { "attributes not apart", "<a><b/><c r=\"1\"t=\"2\"/></a>", "<a><b></b>" },
        { "unknown entity", "<a><b/>x&foo;y</a>", "<a><b></b>[x]" },
        { "character zero", "<a><b/>x&#0;y</a>", "<a><b></b>[x]" },
        // The text before it arrives only when the pieces cut it off.
        { "]]> in text", "<a><b/>x]]>y</a>", "<a><b></b>", true },
        { "control character", "<a><b/>x\x01y</a>", "<a><b></b>[x]" },
        { "broken UTF-8", "<a><b/>x\xC3(y</a>", "<a><b></b>[x]" },
        { "end inside the root", "<a><b>12</b><c>3", "<a><b>[12]</b><c>[3]" },
        { "no root", "", "" },
        { "text before the root", "x<a/>", "" },
    };
    for (const Caso& c : casos) {
        for (const qint64 pedaco : { qint64(64 * 1024), qint64(1), qint64(3), qint64(7) }) {
            if (c.inteiro && pedaco < 64 * 1024)
                continue;
            SCOPED_TRACE(std::string(c.nome) + ", pieces of " + std::to_string(pedaco));
            EXPECT_EQ(eventos(c.xml, AnalisadorXml::Modo::expat, pedaco), c.esperado);
            EXPECT_EQ(eventos(c.xml, AnalisadorXml::Modo::rapido, pedaco), c.esperado);
        }
    }
}

// A handler that stops gets no further event, and the parse ends.
TEST(AnalisadorXml, StoppedByTheHandler)
{
    const std::string xml = "<a><b>1</b><c>2</c><d/></a>";
    for (const auto modo : { AnalisadorXml::Modo::expat, AnalisadorXml::Modo::rapido })
        EXPECT_EQ(eventos(xml, modo, 2, 2), "<a><b>[1]</b><c>");
}

// The bounds of a reading hold in both: elements started, bytes handed over.
TEST(AnalisadorXml, BoundsOfAReading)
{
    std::string xml = "<a>";
    for (int i = 0; i < 10; ++i)
        xml += "<c/>";
    xml += "</a>";
    for (const auto modo : { AnalisadorXml::Modo::expat, AnalisadorXml::Modo::rapido }) {
        AnalisadorXml::Trabalho elementos { .maxElementos = 4 };
        EXPECT_EQ(eventos(xml, modo, 5, -1, &elementos), "<a><c></c><c></c><c></c>");
        EXPECT_TRUE(elementos.excedido);

        AnalisadorXml::Trabalho bytes { .maxBytes = 20 };
        eventos(xml, modo, 8, -1, &bytes);
        EXPECT_TRUE(bytes.excedido);
        EXPECT_EQ(bytes.bytes, 24);
    }
}

} // namespace
