"""Primitive meshes and the small props built from them (hearts, posts, particle bursts)."""

from __future__ import annotations

from .core import comp, obj


def material(color, unlit=None):
    m = {"color": color}
    if unlit:
        m["unlit"] = True
    return m


def mesh(kind, size, color, *, unlit=None, shadow=None, offset=None):
    """A MeshRenderer of one primitive ("Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane")."""
    return comp("MeshRenderer", mesh=kind, size=list(size), materials=[material(color, unlit)],
                castShadow=True if shadow else None, offset=offset)


def box_collider(size, *, trigger=False, center=None, enabled=None):
    return comp("BoxCollider", enabled=enabled, isTrigger=True if trigger else None, center=center,
                size=list(size))


def part(name, kind, size, color, position=None, *, rotation=None, unlit=None, shadow=None,
         offset=None, active=None, components=(), children=None):
    """An object that is one primitive mesh (plus any further components)."""
    return obj(name, active=active, position=position, rotation=rotation,
               components=[mesh(kind, size, color, unlit=unlit, shadow=shadow, offset=offset),
                           *components], children=children)


def solid(name, size, color, position, *, shadow=None):
    """A box that is drawn and collides (floors, steps, tiles)."""
    return obj(name, position=position,
               components=[mesh("Box", size, color, shadow=shadow), box_collider(size)])


def trigger(name, size, position, tag, *, center=None):
    """An invisible trigger box with a tag the game reacts to."""
    return obj(name, tag=tag, position=position, components=[box_collider(size, trigger=True,
                                                                          center=center)])


def label(name, text, position, *, color="#FFFFFF", height=0.55, rotation=None, active=None):
    """A 3D text label that faces the camera."""
    return obj(name, active=active, position=position, rotation=rotation,
               components=[comp("Label3D", text=text, color=color, worldHeight=height)])


def heart(name, size, color, position=None, *, clip=None, unlit=True):
    """A heart of two spheres and a cone, `size` wide; `clip` plays on it (e.g. "Pulse")."""
    s = size
    lobe = [s, s, s * 0.6]
    return obj(name, position=position,
               components=[comp("ClipPlayer", clips=[clip])] if clip else None,
               children=[
                   part("LobeL", "Sphere", lobe, color, [s / 3, s / 6, 0], unlit=unlit),
                   part("LobeR", "Sphere", lobe, color, [-s / 3, s / 6, 0], unlit=unlit),
                   part("Tip", "Cone", [s * 1.2, s, s * 0.6], color, [0, -s / 2, 0],
                        rotation=[180, 0, 0], unlit=unlit),
               ])


def particle_burst(name, position, *, count, speed, colors, lifetime=1.0, gravity=-2.0, size=0.16,
                   loop=None, active=False, children=None):
    """A ParticleBurst object, off until the game switches it on."""
    return obj(name, active=active, position=position,
               components=[comp("ParticleBurst", count=count, speed=speed, lifetime=lifetime,
                                gravity=gravity, particleSize=size, colors=list(colors),
                                loop=True if loop else None)],
               children=children)


def camera(name, position, rotation, fov, *, depth=1, active=False):
    """A camera the game switches to (inactive until then)."""
    return obj(name, active=active, position=position, rotation=rotation,
               components=[comp("Camera", fieldOfView=fov, depth=depth)])
