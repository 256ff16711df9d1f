"""A small toolkit for writing the game's scene and template files as Python programs.

    from scenegen import obj, comp, ref, instance, part, figure, Look
    from scenegen.track import ...   # track pieces for runner levels
    from scenegen.ui import ...      # HUD building blocks

See tools/README.md for an example and tools/generate_assets.py for how generators are run.
"""

from .core import add, call, comp, instance, mirror_x, obj, override, ref, refs, template_ref, vec
from .figures import Look, face, figure, figure_parts, hair
from .output import clean, dumps, write
from .shapes import (box_collider, camera, heart, label, material, mesh, part, particle_burst,
                     solid, trigger)
