#pragma once

#include "Textos/DovaLanguage.h"

#include <QList>
#include <QString>
#include <QUrl>

// What the About box says about one of the maker's programs: its name,
// tagline and version, the path of its page on the maker's site, and the
// project it is based on (for the credit line; empty when none).
struct DovaAboutInfo {
    QString appName;
    QString tagline;
    QString version;
    QString slug;
    QString upstreamName;
    QString upstreamYear;
    QString upstreamAuthor;

    // One of the four links to the maker's site.
    struct Link {
        QString title;
        QString systemImage;
        QUrl url;
        bool operator==(const Link&) const = default;
    };

    // Website ("/" and the slug), Support, Privacy and Terms of Use, in that
    // order, titled in `lingua`.
    QList<Link> links(DovaLanguage lingua) const;

    // The site's address followed by `caminho`; the site's address alone when
    // that is not a valid web address on the same site.
    static QUrl url(const QString& caminho);
    static QUrl url(const QUrl& base, const QString& caminho);

    // "Version 1.4 · free".
    QString versionLine(DovaLanguage lingua) const;
    // "Based on <name> (<year>) by <author>", the fixed words kept even when
    // the fields are empty.
    QString creditLine(DovaLanguage lingua) const;
    // "Developed by <developer> - @<handle>".
    static QString signatureLine(DovaLanguage lingua);
    // Whether the program names a project it is based on.
    bool temCredito() const;

    // The program's version (the application's version text), or "—" when it
    // has none.
    static QString bundleVersion();

    bool operator==(const DovaAboutInfo&) const = default;
};
