"""Écoute le bus AT-SPI comme un lecteur d'écran et note les noms et
descriptions qui changent, un événement par ligne : type, nom, description."""
import pyatspi


def ecouter(evenement):
    source = evenement.source
    try:
        nom, description = source.name, source.description
    except Exception:  # l'objet a pu disparaître entre l'événement et la lecture
        nom = description = ""
    print(f"{evenement.type}\t{nom}\t{description}", flush=True)


pyatspi.Registry.registerEventListener(
    ecouter,
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
)
print("prêt", flush=True)
pyatspi.Registry.start()
