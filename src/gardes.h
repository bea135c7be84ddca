// Les gardes du plateau : ce qui ne doit pas arriver au mauvais moment.
// - Un glisser ne commence que seul, sans boîte modale ni menu ouvert, et
//   jamais une fois la fenêtre fermée.
// - Une seule boîte de message à la fois : une demande faite pendant qu'une
//   boîte est demandée ou ouverte s'y fond.
// - Le plateau est figé de la demande d'une boîte à sa fermeture, et pendant
//   toute boîte que les gardes mènent (l'aide) : les frappes, clics, doubles-
//   clics, dépôts et menus qui lui arrivent sont jetés, pas gardés pour après,
//   puisqu'ils visaient un plateau que le joueur n'avait pas encore vu changer.
//   Seul Ctrl+Q passe.
// - Un message demandé pendant un glisser attend la fin de celui-ci.
// - Une fois la fenêtre fermée, plus aucune boîte ne s'ouvre ; Ctrl+Q quitte
//   aussi depuis une boîte ouverte.
// Les gardes sont seules à tenir l'état de fermeture.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

class TGardes : public QObject
{
    Q_OBJECT

public:
    explicit TGardes(QWidget* plateau);

    // La fenêtre s'est fermée, ou se montre de nouveau.
    void Fermer();
    void Rouvrir();
    bool Fermee() const;

    bool GlisserPermis() const;

    // Une boîte est demandée ou ouverte : le plateau ne reçoit plus rien.
    bool Fige() const;

    // Mène un glisser (« glisser » bloque jusqu'au dépôt) ; le message
    // demandé pendant ce temps est montré ensuite.
    void PendantLeGlisser(const std::function<void()>& glisser);

    // Demande une boîte de message, montrée dès que la boucle d'événements
    // est libre ; le plateau est figé dès maintenant. Sans effet si une boîte
    // est déjà demandée ou ouverte, ou après la fermeture. « description »
    // est la description accessible de la boîte : un lecteur d'écran la dit
    // juste après le texte, qui ne change pas.
    void DemanderMessage(const QString& texte, const QString& description = {});

    // Mène une boîte modale sur le plateau figé ; son résultat.
    int Executer(QDialog& boite);

    // Ctrl+Q, même parti vers le plateau avant que « boite » ne prenne le
    // clavier, ferme la boîte puis demande de quitter.
    void QuitterAussiDepuis(QDialog* boite);

signals:
    void quitter();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct Message {
        QString texte;
        QString description;
    };

    void MontrerLeMessage();
    // Boîte de message modale à un bouton OK, titrée du nom du programme ;
    // rien après la fermeture.
    void AfficheMessage(const Message& message);
    void Figer(bool fige);

    QWidget* plateau;
    bool fermee = false;
    bool glisserEnCours = false;
    int boitesMenees = 0;                 // boîtes modales ouvertes par Executer
    std::optional<Message> messageDemande; // demandé, puis ouvert, jusqu'à sa fermeture
};
