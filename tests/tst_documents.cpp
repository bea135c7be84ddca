// Les documents du dépôt, tels que les lit chacun de leurs lecteurs.
// - Les trois listes de touches disent les mêmes touches : le tableau « Au
//   clavier » de docs/jouer.md (première colonne, entre accents graves), la
//   section TOUCHES de la page de manuel (en gras) et la liste de la
//   description AppStream (entre <code>, en français, et en anglais une fois
//   ses noms de touches traduits).
// - Chaque lien relatif du README et de docs/ mène à un fichier qui existe, et
//   chaque ancre à un titre de ce fichier.
// - Chaque chemin du dépôt qu'ils citent existe : fichier, dossier ou motif ;
//   un programme de build/tests/ ou build/bench/ a sa source.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QDir Sources(QStringLiteral(QUELORIN_SOURCES));

QString Lire(const QString& relatif)
{
    QFile fichier(Sources.filePath(relatif));
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(fichier.readAll());
}

QStringList Documents()
{
    QStringList documents{QStringLiteral("README.md")};
    for (const QString& nom : QDir(Sources.filePath(QStringLiteral("docs"))).entryList({QStringLiteral("*.md")}))
        documents << QStringLiteral("docs/") + nom;
    return documents;
}

// Le tableau dont l'en-tête est « | Touche | Effet | » : les touches de sa
// première colonne, entre accents graves.
QStringList TouchesDuGuide(const QString& texte)
{
    QStringList touches;
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    const auto debut = std::find(lignes.begin(), lignes.end(), QStringLiteral("| Touche | Effet |"));
    static const QRegularExpression entreAccents(QStringLiteral("`([^`]+)`"));
    for (auto ligne = debut == lignes.end() ? debut : debut + 2; ligne != lignes.end() && ligne->startsWith(QLatin1Char('|')); ++ligne) {
        const QString colonne = ligne->section(QLatin1Char('|'), 1, 1);
        for (const QRegularExpressionMatch& trouve : entreAccents.globalMatch(colonne))
            touches << trouve.captured(1);
    }
    return touches;
}

// Les arguments d'une macro de groff, guillemets compris.
QStringList Arguments(const QString& reste)
{
    QStringList arguments;
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    for (const QRegularExpressionMatch& trouve : argument.globalMatch(reste))
        arguments << (trouve.hasCaptured(1) ? trouve.captured(1) : trouve.captured(2));
    return arguments;
}

// La section TOUCHES de la page de manuel : ce qui est en gras (.B, et un
// argument sur deux de .BR, en commençant par le premier).
QStringList TouchesDuManuel(const QString& texte)
{
    QStringList touches;
    bool dedans = false;
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
        if (ligne.startsWith(QLatin1String(".SH ")))
            dedans = ligne == QLatin1String(".SH TOUCHES");
        else if (dedans && ligne.startsWith(QLatin1String(".B ")))
            touches << Arguments(ligne.mid(3)).join(QLatin1Char(' '));
        else if (dedans && ligne.startsWith(QLatin1String(".BR "))) {
            const QStringList arguments = Arguments(ligne.mid(4));
            for (qsizetype i = 0; i < arguments.size(); i += 2)
                touches << arguments[i];
        }
    }
    return touches;
}

// Les éléments de la liste de la description AppStream, un par langue : les
// touches entre <code> de chacun, dans l'ordre.
struct ListeAppStream {
    QList<QStringList> anglais;
    QList<QStringList> francais;
    QString erreur;
};

ListeAppStream TouchesAppStream(const QString& texte)
{
    ListeAppStream liste;
    QXmlStreamReader lecteur(texte);
    QStringList* element = nullptr;
    bool dansCode = false;
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (lecteur.isStartElement() && lecteur.name() == QLatin1String("li")) {
            const bool francais = lecteur.attributes().value(QLatin1String("xml:lang")) == QLatin1String("fr");
            QList<QStringList>& langue = francais ? liste.francais : liste.anglais;
            langue.append(QStringList());
            element = &langue.last();
        } else if (lecteur.isEndElement() && lecteur.name() == QLatin1String("li")) {
            element = nullptr;
        } else if (lecteur.isStartElement() && lecteur.name() == QLatin1String("code")) {
            dansCode = true;
            if (element != nullptr)
                element->append(QString());
        } else if (lecteur.isEndElement() && lecteur.name() == QLatin1String("code")) {
            dansCode = false;
        } else if (lecteur.isCharacters() && dansCode && element != nullptr) {
            element->last() += lecteur.text();
        }
    }
    if (lecteur.hasError())
        liste.erreur = lecteur.errorString();
    return liste;
}

// Les noms anglais des touches qui en ont un autre en français.
QString EnFrancais(const QString& touche)
{
    static const QHash<QString, QString> noms = {
        {QStringLiteral("Backspace"), QStringLiteral("Retour arrière")},
        {QStringLiteral("Delete"), QStringLiteral("Suppr")},
        {QStringLiteral("Enter"), QStringLiteral("Entrée")},
        {QStringLiteral("Escape"), QStringLiteral("Échap")},
        {QStringLiteral("Space"), QStringLiteral("Espace")},
        {QStringLiteral("Shift+F10"), QStringLiteral("Maj+F10")},
        {QStringLiteral("Shift+H"), QStringLiteral("Maj+H")},
        {QStringLiteral("Shift+Tab"), QStringLiteral("Maj+Tab")},
    };
    return noms.value(touche, touche);
}

QStringList Aplatir(const QList<QStringList>& elements)
{
    QStringList tout;
    for (const QStringList& element : elements)
        tout << element;
    return tout;
}

// « il manque X, Y ; en trop : Z » entre deux listes vues comme des ensembles.
QString Ecart(const QStringList& attendues, const QStringList& lues)
{
    const QSet<QString> a(attendues.begin(), attendues.end());
    const QSet<QString> b(lues.begin(), lues.end());
    QStringList manque = (a - b).values();
    QStringList enTrop = (b - a).values();
    manque.sort();
    enTrop.sort();
    QStringList ecart;
    if (!manque.isEmpty())
        ecart << QStringLiteral("il manque « %1 »").arg(manque.join(QStringLiteral(" », « ")));
    if (!enTrop.isEmpty())
        ecart << QStringLiteral("en trop : « %1 »").arg(enTrop.join(QStringLiteral(" », « ")));
    return ecart.join(QStringLiteral(" ; "));
}

// L'ancre d'un titre, comme la calculent les forges : minuscules, ponctuation
// ôtée (accents gardés), espaces changées en traits d'union.
QString Ancre(const QString& titre)
{
    QString ancre;
    for (const QChar c : titre.toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            ancre += c;
        else if (c == QLatin1Char(' '))
            ancre += QLatin1Char('-');
    }
    return ancre;
}

QSet<QString> AncresDe(const QString& texte)
{
    QSet<QString> ancres;
    bool dansCode = false;
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
        if (ligne.startsWith(QLatin1String("```")))
            dansCode = !dansCode;
        else if (!dansCode && ligne.startsWith(QLatin1Char('#')))
            ancres << Ancre(ligne.section(QLatin1Char(' '), 1).trimmed());
    }
    return ancres;
}

} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void touchesEnAccord_data();
    void touchesEnAccord();
    void liensValides_data();
    void liensValides();
    void cheminsCites_data() { liensValides_data(); }
    void cheminsCites();
};

void TestDocuments::touchesEnAccord_data()
{
    QTest::addColumn<QStringList>("lues");
    const ListeAppStream appstream = TouchesAppStream(Lire(QStringLiteral("resources/bureau/org.example.Quelorin.metainfo.xml.in")));
    QVERIFY2(appstream.erreur.isEmpty(), qPrintable(appstream.erreur));
    QStringList traduites;
    for (const QString& touche : Aplatir(appstream.anglais))
        traduites << EnFrancais(touche);
    QTest::newRow("page de manuel") << TouchesDuManuel(Lire(QStringLiteral("resources/bureau/quelorin.6.in")));
    QTest::newRow("AppStream, en français") << Aplatir(appstream.francais);
    QTest::newRow("AppStream, en anglais") << traduites;
}

void TestDocuments::touchesEnAccord()
{
    QFETCH(QStringList, lues);
    const QStringList guide = TouchesDuGuide(Lire(QStringLiteral("docs/jouer.md")));
    // Le tableau lui-même : sans lui, deux listes vides seraient d'accord.
    for (const char* touche : {"1", "6", "Entrée", "Ctrl+Q", "Maj+F10", "Retour arrière", "Ctrl+R"})
        QVERIFY2(guide.contains(QString::fromUtf8(touche)), touche);
    const QString ecart = Ecart(guide, lues);
    QVERIFY2(ecart.isEmpty(), qPrintable(QStringLiteral("face à docs/jouer.md, ") + ecart));
}

void TestDocuments::liensValides_data()
{
    QTest::addColumn<QString>("document");
    for (const QString& document : Documents())
        QTest::newRow(qPrintable(document)) << document;
}

void TestDocuments::liensValides()
{
    QFETCH(QString, document);
    const QString texte = Lire(document);
    QVERIFY(!texte.isEmpty());
    const QDir ici = QFileInfo(Sources.filePath(document)).dir();
    static const QRegularExpression lien(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    QStringList fautes;
    for (const QRegularExpressionMatch& trouve : lien.globalMatch(texte)) {
        const QString cible = trouve.captured(1);
        if (cible.contains(QLatin1String("://")) || cible.startsWith(QLatin1String("mailto:")))
            continue;
        const QString fichier = cible.section(QLatin1Char('#'), 0, 0);
        const QString ancre = cible.section(QLatin1Char('#'), 1);
        const QString chemin = fichier.isEmpty() ? Sources.filePath(document) : ici.filePath(fichier);
        if (!QFileInfo::exists(chemin)) {
            fautes << cible + QStringLiteral(" : pas de fichier");
            continue;
        }
        if (!ancre.isEmpty()) {
            QFile lu(chemin);
            if (!lu.open(QIODevice::ReadOnly) || !AncresDe(QString::fromUtf8(lu.readAll())).contains(ancre))
                fautes << cible + QStringLiteral(" : pas de titre pour cette ancre");
        }
    }
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral(" ; "))));
}

void TestDocuments::cheminsCites()
{
    QFETCH(QString, document);
    const QString texte = Lire(document);
    static const QRegularExpression chemin(QStringLiteral(
        "(?<![\\w./~-])((?:src|tests|bench|scripts|cmake|resources|docs|build)/[\\w./@*+-]*[\\w*])"));
    QStringList absents;
    for (const QRegularExpressionMatch& trouve : chemin.globalMatch(texte)) {
        QString cite = trouve.captured(1);
        if (cite.startsWith(QLatin1String("build/"))) {
            // Un programme construit : sa source, du même nom.
            const QStringList parties = cite.split(QLatin1Char('/'));
            if (parties.size() != 3 || (parties[1] != QLatin1String("tests") && parties[1] != QLatin1String("bench")))
                continue;
            cite = parties[1] + QLatin1Char('/') + parties[2] + QStringLiteral(".cpp");
        }
        const QFileInfo lu(Sources.filePath(cite));
        const bool existe = cite.contains(QLatin1Char('*'))
                                ? !lu.dir().entryList({lu.fileName()}, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()
                                : lu.exists();
        if (!existe)
            absents << trouve.captured(1);
    }
    absents.removeDuplicates();
    QVERIFY2(absents.isEmpty(), qPrintable(QStringLiteral("cités mais absents : ") + absents.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
