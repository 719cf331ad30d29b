#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

class QObject;

// The defaults store: small settings of this computer under dotted keys
// (`carteira.<area>.<name>`, `dova.<area>.<name>`). Every value keeps its kind
// (boolean, number, text, list of texts) on disk, and a reading of another
// kind is absent: a text "false" is not a boolean, a boolean is not a number.
// File-backed stores keep every value in memory and write the whole file
// (JSON, atomically) once per turn of the event loop in which something
// changed, on a worker thread: the wait for the disk never falls on the
// caller's thread. Destruction writes what is still pending and waits.
class Padroes final {
public:
    // In memory only: tests, and stores nothing should outlive.
    Padroes();
    // Over a JSON file, owner-only (0600) in an owner-only folder (0700):
    // both are created when missing and tightened when open to others.
    explicit Padroes(const QString& arquivo);
    ~Padroes();
    Padroes(const Padroes&) = delete;
    Padroes& operator=(const Padroes&) = delete;

    // The process's standard store, `<user config folder>/dovacarteira/padroes.json`,
    // created on first use. Code that can take a store as a parameter does.
    static Padroes& padrao();

    bool contem(const QString& chave) const;
    std::optional<bool> booleano(const QString& chave) const;
    // Any number; whole numbers too.
    std::optional<double> numero(const QString& chave) const;
    // Whole numbers only (3.0 counts as whole).
    std::optional<qint64> inteiro(const QString& chave) const;
    std::optional<QString> texto(const QString& chave) const;
    // A list whose members are all texts.
    std::optional<QStringList> textos(const QString& chave) const;
    QStringList chaves() const;

    void definirBooleano(const QString& chave, bool valor);
    // A number that is not finite removes the key: it could not be written.
    void definirNumero(const QString& chave, double valor);
    void definirInteiro(const QString& chave, qint64 valor);
    void definirTexto(const QString& chave, const QString& valor);
    void definirTextos(const QString& chave, const QStringList& valor);
    void remover(const QString& chave);

    // Writes what changed now, on this thread, and returns once it is on
    // disk (file-backed stores only).
    void sincronizar();

    struct Gravacao;

private:
    QVariant ler(const QString& chave) const;
    void gravar(const QString& chave, const QVariant& valor);
    void mudou();
    // Hands the current values to the writer; `agora`: written before
    // returning, on this thread.
    void entregar(bool agora);

    QVariantMap m_memoria;
    // File-backed only: the file's writer, shared with the worker's tasks.
    std::shared_ptr<Gravacao> m_gravacao;
    std::unique_ptr<QObject> m_contexto;
    bool m_pendente = false;
};
