/******************************************************************************
 Feature.sc: the things in a room. A Feature is a spot that answers to words;
 a View is drawn in the cast; a Prop also animates; an Actor also moves.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 995)
(use "Obj")
(use "Cycle")
(use "Motion")

// Feature: something the player can talk about. Rooms give it a
// handleEvent that answers the words that name it.
(class Feature of Obj
	(properties
		y 0
		x 0
	)
)

// Cast: every View on the screen. The class itself is the game's one cast,
// so that every script can reach it by name; Animate draws its elements.
(class Cast of Collection)

// View: a cel drawn in the picture. Animate reads and writes all of these.
(class View of Feature
	(properties
		z 0
		view 0
		loop 0
		cel 0
		priority 0
		signal 0
		underBits 0
		nsTop 0
		nsLeft 0
		nsBottom 0
		nsRight 0
		lsTop 0
		lsLeft 0
		lsBottom 0
		lsRight 0
		palette 0
	)

	// Joins the cast, so it is drawn from the next cycle on.
	(method (init)
		(send Cast:add(self))
	)

	(method (posn pX pY)
		(= x pX)
		(= y pY)
	)

	(method (dispose)
		(send Cast:delete(self))
		(super:dispose())
	)

	// Animate calls this on a view that asked to be removed.
	(method (delete)
		(self:dispose())
	)
)

// Prop: a View whose cels a cycler steps through, and which a Script can run.
(class Prop of View
	(properties
		cycler 0
		script 0
	)

	(method (doit)
		(if (cycler)
			(send cycler:doit())
		)
		(if (script)
			(send script:doit())
		)
	)

	// Starts a Script running this prop, or none with 0.
	(method (setScript pScript)
		(if (script)
			(send script:dispose())
		)
		(= script pScript)
		(if (pScript)
			(send pScript:init(self))
		)
	)

	// Takes a cycler class (Forward, Walk) or 0 to stand still.
	(method (setCycle pCycleClass)
		(if (cycler)
			(send cycler:dispose())
			(= cycler 0)
		)
		(if (pCycleClass)
			(= cycler (send pCycleClass:new()))
			(send cycler:init(self))
		)
	)

	(method (dispose)
		(self:setCycle(0))
		(self:setScript(0))
		(super:dispose())
	)
)

// Actor: a Prop that moves, kept off the control colours in illegalBits.
(class Actor of Prop
	(properties
		illegalBits EGO_ILLEGAL_BITS
		brTop 0
		brLeft 0
		brBottom 0
		brRight 0
		xStep 3
		yStep 2
		moveSpeed 0
		heading 0
		mover 0
		looper 0
	)

	(method (doit)
		(super:doit())
		(if (mover)
			(send mover:doit())
		)
	)

	// Sets off towards pX, pY; 0 as the class stops the actor.
	(method (setMotion pMotionClass pX pY)
		(if (mover)
			(send mover:dispose())
			(= mover 0)
		)
		(if (pMotionClass)
			(= mover (send pMotionClass:new()))
			(send mover:init(self pX pY))
		)
	)

	// The kernel asks this after each step: may the actor stand here?
	(method (canBeHere)
		BaseSetter(self)
		(return CanBeHere(self (send Cast:elements)))
	)

	(method (dispose)
		(self:setMotion(0))
		(super:dispose())
	)
)

// Act: the name room scripts give an actor of their own.
(class Act of Actor)
