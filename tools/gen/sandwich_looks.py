"""The looks of the sandwich level's ingredient gates: the gate's topping, enlarged and tilted
towards the player, floating over the arch."""

from gen import _sandwich_parts as food


def look_name(index):
    return f"sandwich_look_{food.TOPPINGS[index][0].lower()}"


def outputs():
    return {f"templates/{look_name(i)}.json": food.topping_look(i, scale=1.0) for i in range(len(food.TOPPINGS))}
