#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

// Decodes an answer's body as it arrives, by its Content-Encoding: gzip (one
// or more members), deflate (zlib-wrapped, or raw as some servers send it)
// or none. Ours rather than the transport's, because the transport takes a
// stream cut short for a whole one: here a stream that did not end where its
// format says is an error, as is any byte it does not allow.
class Descompressao final {
public:
    enum class Codificacao { nenhuma, gzip, deflate };
    enum class Estado { ok, invalido, grandeDemais };

    // What this client asks servers for.
    static QByteArray aceitas() { return QByteArrayLiteral("gzip, deflate"); }
    // The encoding a Content-Encoding value names; none for one this client
    // did not ask for (or several stacked).
    static std::optional<Codificacao> deCabecalho(const QByteArray& valor);

    // Past this many decoded bytes, an expansion above `razaoMaxima` times
    // the encoded bytes is taken for a bomb, not an answer.
    static constexpr qint64 limiteRazao = 10LL * 1024 * 1024;
    static constexpr qint64 razaoMaxima = 40;

    explicit Descompressao(Codificacao codificacao);
    ~Descompressao();
    Descompressao(const Descompressao&) = delete;
    Descompressao& operator=(const Descompressao&) = delete;

    // Appends what `pedaco` decodes to `saida`. Stops at the first byte the
    // format does not allow, or once `saida` would pass `limite` bytes; after
    // either, every later call answers the same.
    Estado alimentar(QByteArrayView pedaco, QByteArray& saida, qint64 limite);
    // Whether the body ended where the format lets it: nothing at all, or a
    // whole stream (the last gzip member with its trailer).
    bool completo() const;

private:
    struct Fluxo;
    std::unique_ptr<Fluxo> m;
};
