"""The rides and balloons of tools/gen/rides_templates.py, ready to drop into a level.

    from scenegen.rides import balloons, escalator, ride_controllers, rocket

- `ride_controllers(model)`: the two ride components for the player's character; `model` is the
  path of its visible model (hidden while a copy rides the rocket).
- `escalator(name, z, offer_x=0)`, `rocket(name, z, offer_x=0)`: a ride whose offer stands at
  (offer_x, z); the ride itself runs along the centre line for ESCALATOR_LENGTH / ROCKET_LENGTH
  from there, over the track: keep choices out of that stretch.
- `ride_offers(rides, side_x)`: a variant's rides, numbered by kind (EscalatorRide1 ...).
- `balloons(name, position)`: a bunch of balloons with its BalloonController.
"""

from .core import comp, instance, override, ref

ESCALATOR_LENGTH = 9.1    # offer to the escalator's last step
ROCKET_LENGTH = 8.5       # offer to where the runner lands


def ride_controllers(model, *, climb_speed=2.0, rider="rides_RocketRider"):
    return [comp("EscalatorInteractionController", ClimbSpeed=climb_speed),
            comp("RocketInteractionController", PlayerWalking=ref(model), RocketRideAnimatorController=rider)]


def _ride(template, name, z, offer_x):
    children = {"Offer": override(position=[offer_x, 0, 0])} if offer_x else None
    return instance(template, name=name, position=[0, 0, z], overrides=override(children=children) if children else None)


def escalator(name, z, offer_x=0.0):
    return _ride("rides_escalator", name, z, offer_x)


def rocket(name, z, offer_x=0.0):
    return _ride("rides_rocket", name, z, offer_x)


def ride_offers(rides, side_x):
    """The rides of a variant: (kind "escalator" or "rocket", z, side -1 or +1), each offer at
    side * side_x, named by kind and count (EscalatorRide1, RocketRide1, EscalatorRide2 ...)."""
    counts, out = {}, []
    for kind, z, side in rides:
        counts[kind] = counts.get(kind, 0) + 1
        out.append((escalator if kind == "escalator" else rocket)(f"{kind.capitalize()}Ride{counts[kind]}", z, side * side_x))
    return out


def balloons(name, position, *, id=None):
    return instance("rides_balloons", name=name, id=id, position=list(position))
